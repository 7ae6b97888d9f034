// The tables of a channel-type change: fit, deletions and parameter defaults.
#include "ostrel/project/type_change_tables.h"

#include <algorithm>
#include <array>

namespace project {

namespace {

using enum ChannelType;

using When = ChannelCondition;

// Inputs are numbered after the outputs: channel kOutputChannels + 2 has input position 2. An
// output keeps its own number.
int Position(int channel) { return IsInputChannel(channel) ? channel - kOutputChannels : channel; }

// ---- Deletions -------------------------------------------------------------

struct DeletionStep {
  RowFamily family;
  // Added to FamilyIndexAt's result to reach the pair's or fan coil's other rows.
  int offset;  // from the family's index of the channel
  // Checked against the channel's position before the step applies.
  When when = When::Always;
};

using RF = RowFamily;

// Each table lists the rows, by family, that could hold objects under another type, so choosing
// this type deletes them. Blind and fan-coil rows are only reached from a pair start or a fan-coil
// place.
constexpr DeletionStep kOutputNone[] = {{RF::BinaryOutput, 0},
                                        {RF::Valve, 0},
                                        {RF::BlindOutput, 0, When::PairStart},
                                        {RF::FanCoil, 0, When::FanCoilPlace}};
constexpr DeletionStep kOutputBinary[] = {
    {RF::Valve, 0}, {RF::BlindOutput, 0, When::PairStart}, {RF::FanCoil, 0, When::FanCoilPlace}};
// Blinds take a pair, so the valve and binary rows of both channels (offsets 0 and 1) go.
constexpr DeletionStep kOutputBlinds[] = {{RF::Valve, 0},
                                          {RF::Valve, 1},
                                          {RF::BinaryOutput, 0},
                                          {RF::BinaryOutput, 1},
                                          {RF::FanCoil, 0, When::FanCoilPlace}};
// Blind offsets 0 and 1 are the pairs x/2 and x/2 + 1, covering outputs x to x + 3. Valve and
// binary offsets reach x + 2.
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

// An output Dimmer gives an empty span. On inputs, Fancoil and ThermValve fall to default and also
// give an empty span.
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

using V = WindowValue;
using DK = DefaultKind;

// Item entries use `item`, Text entries use `text`, and Unticked entries use neither.
const ParameterDefault kBinaryOutputDefaults[] = {
    {V::BinaryMode, DK::Item, 0, {}},
    {V::BinaryDelayOn, DK::Text, 0, "0"},
    {V::BinaryDelayOff, DK::Text, 0, "0"},
    {V::BinaryPowerUp, DK::Item, 0, {}},
};
const ParameterDefault kBlindOutputDefaults[] = {
    {V::BlindTime, DK::Text, 0, "10"},     {V::BlindPause, DK::Text, 0, "1"},
    {V::BlindSwitchOn, DK::Text, 0, "10"}, {V::BlindSwitchOff, DK::Text, 0, "10"},
    {V::BlindReaction, DK::Item, 0, {}},
};
const ParameterDefault kValveDefaults[] = {
    {V::ValveSampling, DK::Item, 0, {}},
    {V::ValveAntiCalc, DK::Unticked, 0, {}},
    {V::ValveTime, DK::Text, 0, "10"},
};
const ParameterDefault kBinaryInputDefaults[] = {
    {V::FallingEdge, DK::Item, 1, {}},
    {V::RisingEdge, DK::Item, 2, {}},
};
const ParameterDefault kDimmerInputDefaults[] = {
    {V::DimmerResponse, DK::Item, 2, {}},
    {V::DimmerIncrement, DK::Item, 0, {}},
};
const ParameterDefault kBlindInputDefaults[] = {
    {V::BlindInputMode, DK::Item, 0, {}},
};

}  // namespace

// Examples: x = 6, n = 8 gives PairFits (8 <= 8). x = 8, n = 10 gives FanCoilCut, since the third
// output would need 11 <= 10.
bool ConditionHolds(ChannelCondition condition, int x, int n) {
  const bool even = x % 2 == 0;
  const bool fanCoilPlace = x % 8 == 0;
  switch (condition) {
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
  // Reached only for a value outside the enumerators.
  return false;
}

// Examples: BlindOutput at x = 5 gives 2, FanCoil at x = 8 gives 1, and Valve at x = 5 gives 5.
int FamilyIndexAt(RowFamily family, int x) {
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

std::vector<OwnedObject> FamilyObjects(RowFamily family, int index) {
  std::vector<OwnedObject> objects;
  const RowFamilyLayout& layout = LayoutOf(family);
  // The guard also absorbs index + offset overruns from the deletion steps.
  if (index < 0 || index >= layout.channels) return objects;
  // Yields one object per row of the layout, in row order.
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

// Example with 6 outputs: Blinds at x = 4 fits (6 <= 6). At x = 6 it gives None (8 > 6).
ChannelType FittedType(int channel, ChannelType type, const ModelCounts& counts) {
  const int x = Position(channel);
  if (IsOutputChannel(channel)) {
    if (type == Blinds && !ConditionHolds(When::PairFits, x, counts.OutputCount)) return None;
    if (type == Fancoil && !ConditionHolds(When::FanCoilFits, x, counts.OutputCount)) return None;
  } else if (IsInputChannel(channel)) {
    // An input pair needs an even position and its first input within InputCount.
    if (type == Blinds && (x % 2 != 0 || x + 1 > counts.InputCount)) return None;
  } else {
    // A channel that is neither output nor input fits no type.
    return None;
  }
  const auto place = RowFamilyOf(channel, type);
  // Even a fitting position is refused when it lies past the family's table.
  if (place && place->index >= LayoutOf(place->family).channels) return None;
  return type;
}

std::vector<OwnedObject> TypeChangeDeletions(int channel, ChannelType type) {
  std::vector<OwnedObject> deletions;
  if (!IsOutputChannel(channel) && !IsInputChannel(channel)) return deletions;
  const int x = Position(channel);
  const std::vector<OwnedObject> kept = TypeObjects(channel, type);
  for (const DeletionStep& step : DeletionSteps(IsOutputChannel(channel), type)) {
    // Conditions are tested against kOutputChannels, so deletions do not depend on the model's
    // counts.
    if (!ConditionHolds(step.when, x, kOutputChannels)) continue;
    for (const OwnedObject& object :
         FamilyObjects(step.family, FamilyIndexAt(step.family, x) + step.offset))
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
    // An empty span means nothing is reset.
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
  // Reached only for a value outside the enumerators.
  return {};
}

}  // namespace project
