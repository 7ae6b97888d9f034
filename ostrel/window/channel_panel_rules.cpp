// The panels and combos each channel type shows and hides, and the columns
// it spans.
#include "ostrel/window/channel_panel_rules.h"

#include <span>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/type_change_tables.h"
#include "ostrel/window/window_style.h"

using project::ChannelType;
using project::kOutputChannels;
using project::RowFamily;

namespace {

using enum ChannelType;
using When = project::ChannelCondition;
using PF = PanelFamily;
using RF = RowFamily;

struct PanelStep {
  PanelTarget target;
  int offset;  // from the target's index for the channel (a combo's: the channel)
  PanelAction action;
  When when = When::Always;
};

using PT = PanelTarget;
using PA = PanelAction;

// Rules for an output set to no type. The channel's own script, binary and valve groups always
// hide. The blind group at this output's blind index hides only when the output starts a pair. The
// next channel's combo (offset 1) and the combo two along (offset 2) are shown or hidden according
// to whether the pair or the fan coil fits or is cut there.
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
// A binary output shows its own combo, script group and binary group, and hides its valve group.
// The neighbouring combos come back only when the pair or fan coil condition holds. The blind and
// fan coil groups at this output's index in those families are hidden under the same conditions.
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
// A blind pair spans two columns. Its own script group shows and the next one hides. The next
// channel's combo is hidden and cleared, so it no longer holds a type. Under PairFits the binary
// and valve groups of both channels hide and the blind group shows.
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
// A fan coil spans three columns, and none of its steps is conditional. Script groups +1 and +2
// hide, combos +1 and +2 are hidden and cleared, and combo +3 shows again. The binary and valve
// groups of all three columns hide, as do two blind groups. Steps that land past a family's table
// are dropped later by PanelChanges.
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
// Valve rules are the binary output rules with the roles of the valve and binary groups swapped.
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
// An input of no type hides its binary input and dimmer groups. The blind input group is hidden
// only on a pair start, and the next combo is re-shown under PairFits.
constexpr PanelStep kShowInputNone[] = {
    {PT::BinaryInputGroup, 0, PA::Hide},
    {PT::DimmerGroup, 0, PA::Hide},
    {PT::BlindInputGroup, 0, PA::Hide, When::PairStart},
    {PT::Combo, 1, PA::Show, When::PairFits},
};
// A binary input shows its combo and group and hides the dimmer group. Under PairFits it re-shows
// the next combo and hides the blind input group at its index.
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
// A dimmer input shows the next channel's combo only under NextFits, and hides the binary and
// blind input groups at its own indices.
constexpr PanelStep kShowInputDimmer[] = {
    {PT::Combo, 0, PA::Show},
    {PT::Combo, 1, PA::Show, When::NextFits},
    {PT::BinaryInputGroup, 0, PA::Hide},
    {PT::BlindInputGroup, 0, PA::Hide},
    {PT::DimmerGroup, 0, PA::Show},
};

// Picks the rule table for a side and type. An output Dimmer gets an empty span, and so does any
// input type without a case (Fancoil, ThermValve), so those produce no changes.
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
  // The returned family also supplies the index itself, through FamilyIndexAt, so a BlindGroup
  // step for output x addresses the blind-pair index covering x rather than x.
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

// Walks the type's rule table in order and keeps each step whose condition holds for channel x and
// the model's count. With no type, or x outside 0..kOutputChannels-1, the result is empty. The
// changes keep table order, so the caller applies them in that sequence.
std::vector<PanelChange> PanelChanges(bool output, int x, std::optional<ChannelType> type,
                                      int count) {
  std::vector<PanelChange> changes;
  if (!type || x < 0 || x >= kOutputChannels) return changes;
  // Combo indices run across both sides, outputs first. An input combo's index is therefore
  // kOutputChannels plus its position.
  const int side = output ? 0 : kOutputChannels;
  for (const PanelStep& step : PanelSteps(output, *type)) {
    if (!project::ConditionHolds(step.when, x, count)) continue;
    if (step.target == PT::Combo) {
      // A combo step past the last channel of its side is dropped, so it never reaches the other
      // side's combos. For x = kOutputChannels-1 with offset 1, position equals kOutputChannels
      // and the step is skipped.
      const int position = x + step.offset;
      if (position < kOutputChannels)
        changes.push_back({step.target, side + position, step.action});
      continue;
    }
    const RowFamily family = BoundingFamily(step.target);
    // Group steps are bounded by the table size of their bounding family. Script, binary and valve
    // steps are bounded by the binary output table.
    const int index = project::FamilyIndexAt(family, x) + step.offset;
    if (index < project::LayoutOf(family).channels)
      changes.push_back({step.target, index, step.action});
  }
  return changes;
}

}  // namespace

// The groups a target names are member 0 of the returned family. Combos have no family.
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
  // Reached only for a value outside the enumerators.
  return std::nullopt;
}

// Outputs use the output rule tables and combo indices from 0.
std::vector<PanelChange> OutputPanelChanges(int output, std::optional<ChannelType> type,
                                            int count) {
  return PanelChanges(true, output, type, count);
}

// Inputs use the input rule tables, and their combo indices are offset past the outputs.
std::vector<PanelChange> InputPanelChanges(int input, std::optional<ChannelType> type, int count) {
  return PanelChanges(false, input, type, count);
}

// Blinds span 2 columns and Fancoil 3; every other type spans 1.
int ChannelColumns(ChannelType type) {
  switch (type) {
    case Blinds:
      return 2;
    case Fancoil:
      return 3;
    default:
      return 1;
  }
}

// The width is the column count times one column's width, so a fan coil combo is 3 *
// kChannelColumnWidth wide.
std::optional<int> ChannelComboWidth(std::optional<ChannelType> type) {
  if (!type) return std::nullopt;
  return ChannelColumns(*type) * kChannelColumnWidth;
}
