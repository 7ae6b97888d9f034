// The tables of a channel-type change: fit, deletions, parameter defaults,
// panel layout and combo widths.
#include "ostrel/project/type_change_tables.h"

#include <algorithm>
#include <array>

namespace {

using enum ChannelType;

// When a step applies, for the channel's position x (output or input 0..15)
// and the model's count n of its side.
enum class When : std::uint8_t {
  Always,
  PairStart,     // x even
  PairFits,      // x even, and the pair's second channel within the model
  PairCut,       // x even, and the pair's second channel past the model
  NextFits,      // the next channel within the model
  FanCoilPlace,  // x is 0 or 8
  FanCoilFits,   // and the fan coil's third output within the model
  FanCoilCut,    // and that output past the model
};

bool Holds(When when, int x, int n) {
  const bool even = x % 2 == 0;
  const bool fanCoilPlace = x % 8 == 0;
  switch (when) {
    case When::Always:
      return true;
    case When::PairStart:
      return even;
    case When::PairFits:
      return even && x + 2 <= n;
    case When::PairCut:
      return even && x + 2 > n;
    case When::NextFits:
      return x + 2 <= n;
    case When::FanCoilPlace:
      return fanCoilPlace;
    case When::FanCoilFits:
      return fanCoilPlace && x + 3 <= n;
    case When::FanCoilCut:
      return fanCoilPlace && x + 3 > n;
  }
  return false;
}

// How a family's index follows from the channel's position.
int BaseIndex(RowFamily family, int x) {
  switch (family) {
    case RowFamily::BlindOutput:
    case RowFamily::BlindInput:
      return x / 2;
    case RowFamily::FanCoil:
      return x / 8;
    default:
      return x;
  }
}

int Position(int channel) { return IsInputChannel(channel) ? channel - kOutputChannels : channel; }

// ---- Deletions -------------------------------------------------------------

struct DeletionStep {
  RowFamily family;
  int offset;  // from the family's index of the channel
  When when = When::Always;
};

using RF = RowFamily;

constexpr DeletionStep kOutputNone[] = {{RF::BinaryOutput, 0},
                                        {RF::Valve, 0},
                                        {RF::BlindOutput, 0, When::PairStart},
                                        {RF::FanCoil, 0, When::FanCoilPlace}};
constexpr DeletionStep kOutputBinary[] = {
    {RF::Valve, 0}, {RF::BlindOutput, 0, When::PairStart}, {RF::FanCoil, 0, When::FanCoilPlace}};
constexpr DeletionStep kOutputBlinds[] = {{RF::Valve, 0},
                                          {RF::Valve, 1},
                                          {RF::BinaryOutput, 0},
                                          {RF::BinaryOutput, 1},
                                          {RF::FanCoil, 0, When::FanCoilPlace}};
constexpr DeletionStep kOutputFancoil[] = {
    {RF::Valve, 0},        {RF::Valve, 1},        {RF::Valve, 2},       {RF::BinaryOutput, 0},
    {RF::BinaryOutput, 1}, {RF::BinaryOutput, 2}, {RF::BlindOutput, 0}, {RF::BlindOutput, 1}};
constexpr DeletionStep kOutputValve[] = {{RF::BinaryOutput, 0},
                                         {RF::BlindOutput, 0, When::PairStart},
                                         {RF::FanCoil, 0, When::FanCoilPlace}};
constexpr DeletionStep kInputNone[] = {
    {RF::BinaryInput, 0}, {RF::DimmerInput, 0}, {RF::BlindInput, 0, When::PairStart}};
constexpr DeletionStep kInputBinary[] = {{RF::DimmerInput, 0},
                                         {RF::BlindInput, 0, When::PairStart}};
constexpr DeletionStep kInputDimmer[] = {{RF::BinaryInput, 0},
                                         {RF::BlindInput, 0, When::PairStart}};
constexpr DeletionStep kInputBlinds[] = {
    {RF::BinaryInput, 0}, {RF::BinaryInput, 1}, {RF::DimmerInput, 0}, {RF::DimmerInput, 1}};

std::span<const DeletionStep> DeletionSteps(bool output, ChannelType type) {
  if (output) {
    switch (type) {
      case None:
        return kOutputNone;
      case Binary:
        return kOutputBinary;
      case Blinds:
        return kOutputBlinds;
      case Fancoil:
        return kOutputFancoil;
      case ThermValve:
        return kOutputValve;
      case Dimmer:
        return {};
    }
  }
  switch (type) {
    case None:
      return kInputNone;
    case Binary:
      return kInputBinary;
    case Dimmer:
      return kInputDimmer;
    case Blinds:
      return kInputBlinds;
    default:
      return {};
  }
}

// ---- Parameter defaults ----------------------------------------------------

using PF = PanelFamily;
using DK = DefaultKind;

const ParameterDefault kBinaryOutputDefaults[] = {
    {PF::BinaryOutputPanels, BinaryOutputMember::ModeCombo, DK::Item, 0, {}},
    {PF::BinaryOutputPanels, BinaryOutputMember::DelayOnEdit, DK::Text, 0, "0"},
    {PF::BinaryOutputPanels, BinaryOutputMember::DelayOffEdit, DK::Text, 0, "0"},
    {PF::BinaryOutputPanels, BinaryOutputMember::PowerUpCombo, DK::Item, 0, {}},
};
const ParameterDefault kBlindOutputDefaults[] = {
    {PF::BlindOutputPanels, BlindOutputMember::TimeEdit, DK::Text, 0, "10"},
    {PF::BlindOutputPanels, BlindOutputMember::PauseEdit, DK::Text, 0, "1"},
    {PF::BlindOutputPanels, BlindOutputMember::SwitchOnEdit, DK::Text, 0, "10"},
    {PF::BlindOutputPanels, BlindOutputMember::SwitchOffEdit, DK::Text, 0, "10"},
    {PF::BlindOutputPanels, BlindOutputMember::ReactionCombo, DK::Item, 0, {}},
};
const ParameterDefault kValveDefaults[] = {
    {PF::ValvePanels, ValveMember::SamplingCombo, DK::Item, 0, {}},
    {PF::ValvePanels, ValveMember::AntiCalcCheck, DK::Unticked, 0, {}},
    {PF::ValvePanels, ValveMember::AntiCalcTimeEdit, DK::Text, 0, "10"},
};
const ParameterDefault kBinaryInputDefaults[] = {
    {PF::BinaryInputPanels, BinaryInputMember::FallingEdgeCombo, DK::Item, 1, {}},
    {PF::BinaryInputPanels, BinaryInputMember::RisingEdgeCombo, DK::Item, 2, {}},
};
const ParameterDefault kDimmerInputDefaults[] = {
    {PF::DimmerInputPanels, DimmerInputMember::ResponseCombo, DK::Item, 2, {}},
    {PF::DimmerInputPanels, DimmerInputMember::IncrementCombo, DK::Item, 0, {}},
};
const ParameterDefault kBlindInputDefaults[] = {
    {PF::BlindInputPanels, BlindInputMember::ModeCombo, DK::Item, 0, {}},
};

// ---- Panels ----------------------------------------------------------------

struct PanelStep {
  PanelTarget target;
  int offset;  // from the target's index for the channel (a combo's: the channel)
  PanelAction action;
  When when = When::Always;
};

using PT = PanelTarget;
using PA = PanelAction;

constexpr PanelStep kShowOutputNone[] = {
    {PT::ScriptGroup, 0, PA::Hide},
    {PT::BinaryGroup, 0, PA::Hide},
    {PT::ValveGroup, 0, PA::Hide},
    {PT::BlindGroup, 0, PA::Hide, When::PairStart},
    {PT::Combo, 1, PA::Show, When::PairFits},
    {PT::Combo, 1, PA::Hide, When::PairCut},
    {PT::FanCoilGroup, 0, PA::Hide, When::FanCoilPlace},
    {PT::Combo, 2, PA::Show, When::FanCoilFits},
    {PT::Combo, 2, PA::Hide, When::FanCoilCut},
};
constexpr PanelStep kShowOutputBinary[] = {
    {PT::Combo, 0, PA::Show},
    {PT::ScriptGroup, 0, PA::Show},
    {PT::BinaryGroup, 0, PA::Show},
    {PT::ValveGroup, 0, PA::Hide},
    {PT::Combo, 1, PA::Show, When::PairFits},
    {PT::BlindGroup, 0, PA::Hide, When::PairFits},
    {PT::FanCoilGroup, 0, PA::Hide, When::FanCoilFits},
    {PT::Combo, 2, PA::Show, When::FanCoilFits},
};
constexpr PanelStep kShowOutputBlinds[] = {
    {PT::ScriptGroup, 0, PA::Show},
    {PT::ScriptGroup, 1, PA::Hide},
    {PT::Combo, 1, PA::HideAndClear, When::PairFits},
    {PT::BinaryGroup, 0, PA::Hide, When::PairFits},
    {PT::BinaryGroup, 1, PA::Hide, When::PairFits},
    {PT::ValveGroup, 0, PA::Hide, When::PairFits},
    {PT::ValveGroup, 1, PA::Hide, When::PairFits},
    {PT::BlindGroup, 0, PA::Show, When::PairFits},
    {PT::FanCoilGroup, 0, PA::Hide, When::FanCoilFits},
    {PT::Combo, 2, PA::Show, When::FanCoilFits},
};
constexpr PanelStep kShowOutputFancoil[] = {
    {PT::ScriptGroup, 0, PA::Show},   {PT::ScriptGroup, 1, PA::Hide},
    {PT::ScriptGroup, 2, PA::Hide},   {PT::Combo, 1, PA::HideAndClear},
    {PT::Combo, 2, PA::HideAndClear}, {PT::Combo, 3, PA::Show},
    {PT::BinaryGroup, 0, PA::Hide},   {PT::BinaryGroup, 1, PA::Hide},
    {PT::BinaryGroup, 2, PA::Hide},   {PT::ValveGroup, 0, PA::Hide},
    {PT::ValveGroup, 1, PA::Hide},    {PT::ValveGroup, 2, PA::Hide},
    {PT::BlindGroup, 0, PA::Hide},    {PT::BlindGroup, 1, PA::Hide},
    {PT::FanCoilGroup, 0, PA::Show},
};
constexpr PanelStep kShowOutputValve[] = {
    {PT::Combo, 0, PA::Show},
    {PT::ScriptGroup, 0, PA::Show},
    {PT::ValveGroup, 0, PA::Show},
    {PT::BinaryGroup, 0, PA::Hide},
    {PT::Combo, 1, PA::Show, When::PairFits},
    {PT::BlindGroup, 0, PA::Hide, When::PairFits},
    {PT::FanCoilGroup, 0, PA::Hide, When::FanCoilFits},
    {PT::Combo, 2, PA::Show, When::FanCoilFits},
};
constexpr PanelStep kShowInputNone[] = {
    {PT::BinaryInputGroup, 0, PA::Hide},
    {PT::DimmerGroup, 0, PA::Hide},
    {PT::BlindInputGroup, 0, PA::Hide, When::PairStart},
    {PT::Combo, 1, PA::Show, When::PairFits},
};
constexpr PanelStep kShowInputBinary[] = {
    {PT::Combo, 0, PA::Show},
    {PT::BinaryInputGroup, 0, PA::Show},
    {PT::DimmerGroup, 0, PA::Hide},
    {PT::Combo, 1, PA::Show, When::PairFits},
    {PT::BlindInputGroup, 0, PA::Hide, When::PairFits},
};
// Only an even input starts a pair.
constexpr PanelStep kShowInputBlinds[] = {
    {PT::Combo, 1, PA::HideAndClear, When::PairStart},
    {PT::BinaryInputGroup, 0, PA::Hide, When::PairStart},
    {PT::BinaryInputGroup, 1, PA::Hide, When::PairStart},
    {PT::DimmerGroup, 0, PA::Hide, When::PairStart},
    {PT::DimmerGroup, 1, PA::Hide, When::PairStart},
    {PT::BlindInputGroup, 0, PA::Show, When::PairStart},
};
constexpr PanelStep kShowInputDimmer[] = {
    {PT::Combo, 0, PA::Show},
    {PT::Combo, 1, PA::Show, When::NextFits},
    {PT::BinaryInputGroup, 0, PA::Hide},
    {PT::BlindInputGroup, 0, PA::Hide},
    {PT::DimmerGroup, 0, PA::Show},
};

std::span<const PanelStep> PanelSteps(bool output, ChannelType type) {
  if (output) {
    switch (type) {
      case None:
        return kShowOutputNone;
      case Binary:
        return kShowOutputBinary;
      case Blinds:
        return kShowOutputBlinds;
      case Fancoil:
        return kShowOutputFancoil;
      case ThermValve:
        return kShowOutputValve;
      case Dimmer:
        return {};
    }
  }
  switch (type) {
    case None:
      return kShowInputNone;
    case Binary:
      return kShowInputBinary;
    case Blinds:
      return kShowInputBlinds;
    case Dimmer:
      return kShowInputDimmer;
    default:
      return {};
  }
}

// The row family whose table bounds a group target's index.
RowFamily BoundingFamily(PanelTarget target) {
  switch (target) {
    case PT::BlindGroup:
      return RF::BlindOutput;
    case PT::FanCoilGroup:
      return RF::FanCoil;
    case PT::BinaryInputGroup:
      return RF::BinaryInput;
    case PT::DimmerGroup:
      return RF::DimmerInput;
    case PT::BlindInputGroup:
      return RF::BlindInput;
    default:  // the per-output groups
      return RF::BinaryOutput;
  }
}

std::vector<PanelChange> PanelChanges(bool output, int x, std::optional<ChannelType> type,
                                      int count) {
  std::vector<PanelChange> changes;
  if (!type || x < 0 || x >= kOutputChannels) return changes;
  const int side = output ? 0 : kOutputChannels;
  for (const PanelStep& step : PanelSteps(output, *type)) {
    if (!Holds(step.when, x, count)) continue;
    if (step.target == PT::Combo) {
      const int position = x + step.offset;
      if (position < kOutputChannels)
        changes.push_back({step.target, side + position, step.action});
      continue;
    }
    const RowFamily family = BoundingFamily(step.target);
    const int index = BaseIndex(family, x) + step.offset;
    if (index < LayoutOf(family).channels) changes.push_back({step.target, index, step.action});
  }
  return changes;
}

constexpr int kComboColumnWidth = 73;

}  // namespace

std::vector<OwnedObject> FamilyObjects(RowFamily family, int index) {
  std::vector<OwnedObject> objects;
  const RowFamilyLayout& layout = LayoutOf(family);
  if (index < 0 || index >= layout.channels) return objects;
  for (int row = 0; row < static_cast<int>(layout.rows.size()); ++row)
    objects.push_back({layout.rows[static_cast<std::size_t>(row)].range,
                       RowObjectKey(family, index, row),
                       {family, index},
                       row});
  return objects;
}

std::vector<OwnedObject> TypeObjects(int channel, ChannelType type) {
  const auto place = RowFamilyOf(channel, type);
  if (!place) return {};
  return FamilyObjects(place->family, place->index);
}

ChannelType FittedType(int channel, ChannelType type, const ModelCounts& counts) {
  const int x = Position(channel);
  if (IsOutputChannel(channel)) {
    if (type == Blinds && !Holds(When::PairFits, x, counts.OutputCount)) return None;
    if (type == Fancoil && !Holds(When::FanCoilFits, x, counts.OutputCount)) return None;
  } else if (IsInputChannel(channel)) {
    if (type == Blinds && (x % 2 != 0 || x + 1 > counts.InputCount)) return None;
  } else {
    return None;
  }
  const auto place = RowFamilyOf(channel, type);
  if (place && place->index >= LayoutOf(place->family).channels) return None;
  return type;
}

std::vector<OwnedObject> TypeChangeDeletions(int channel, ChannelType type) {
  std::vector<OwnedObject> deletions;
  if (!IsOutputChannel(channel) && !IsInputChannel(channel)) return deletions;
  const int x = Position(channel);
  const std::vector<OwnedObject> kept = TypeObjects(channel, type);
  for (const DeletionStep& step : DeletionSteps(IsOutputChannel(channel), type)) {
    if (!Holds(step.when, x, kOutputChannels)) continue;
    for (const OwnedObject& object :
         FamilyObjects(step.family, BaseIndex(step.family, x) + step.offset))
      if (std::find(kept.begin(), kept.end(), object) == kept.end()) deletions.push_back(object);
  }
  return deletions;
}

std::span<const ParameterDefault> ParameterDefaults(RowFamily family) {
  switch (family) {
    case RF::BinaryOutput:
      return kBinaryOutputDefaults;
    case RF::BlindOutput:
      return kBlindOutputDefaults;
    case RF::FanCoil:  // thresholds and switch time keep their values
      return {};
    case RF::Valve:
      return kValveDefaults;
    case RF::BinaryInput:
      return kBinaryInputDefaults;
    case RF::DimmerInput:
      return kDimmerInputDefaults;
    case RF::BlindInput:
      return kBlindInputDefaults;
  }
  return {};
}

std::optional<PanelFamily> GroupFamily(PanelTarget target) {
  switch (target) {
    case PT::Combo:
      return std::nullopt;
    case PT::ScriptGroup:
      return PF::ScriptGroupControls;
    case PT::BinaryGroup:
      return PF::BinaryOutputPanels;
    case PT::ValveGroup:
      return PF::ValvePanels;
    case PT::BlindGroup:
      return PF::BlindOutputPanels;
    case PT::FanCoilGroup:
      return PF::FanCoilPanels;
    case PT::BinaryInputGroup:
      return PF::BinaryInputPanels;
    case PT::DimmerGroup:
      return PF::DimmerInputPanels;
    case PT::BlindInputGroup:
      return PF::BlindInputPanels;
  }
  return std::nullopt;
}

std::vector<PanelChange> OutputPanelChanges(int output, std::optional<ChannelType> type,
                                            int count) {
  return PanelChanges(true, output, type, count);
}

std::vector<PanelChange> InputPanelChanges(int input, std::optional<ChannelType> type, int count) {
  return PanelChanges(false, input, type, count);
}

std::optional<int> ChannelComboWidth(std::optional<ChannelType> type) {
  if (!type) return std::nullopt;
  switch (*type) {
    case Blinds:
      return 2 * kComboColumnWidth;
    case Fancoil:
      return 3 * kComboColumnWidth;
    default:
      return kComboColumnWidth;
  }
}
