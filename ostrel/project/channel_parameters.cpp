// The parameter-area fields as one table, and the two stores that write them.
#include "ostrel/project/channel_parameters.h"

#include <vector>

#include "ostrel/project/number_text.h"
#include "ostrel/project/object_row_renames.h"

namespace project {

namespace {

using enum IndexRule;
using enum Conversion;
using enum StoreStep;
using V = WindowValue;
namespace O = ParameterOffset;
constexpr auto kBinary = ChannelType::Binary, kBlinds = ChannelType::Blinds,
               kValve = ChannelType::ThermValve, kDimmer = ChannelType::Dimmer;
// An empty owner means the field is written whatever the channel types are.
constexpr std::optional<ChannelType> kAny;
// kLastPair is 7: pairs 0..7 cover outputs 0..15, and the same bound serves the blind-input pairs.
constexpr int kLastOutput = kOutputChannels - 1, kLastPair = kOutputChannels / 2 - 1;
// Blocks k = 3g + b run from 0 to 8 across all groups.
constexpr int kLastBlock = kFunctionGroups * kBlocksPerGroup - 1;

// Builders for the kinds of rows the table holds.
constexpr ParameterField PerOutput(std::size_t offset, ChannelType owner, WindowValue value,
                                   Conversion conversion, std::string_view label, int first = 0,
                                   int last = kLastOutput) {
  // One byte per output. first and last let a field's later copies sit at other offsets, as the
  // valve time rows for indexes 14 and 15 do.
  return {offset, 1, Output, first, last, owner, value, conversion, Parameters, label};
}
constexpr ParameterField PerBlindPair(std::size_t offset, WindowValue value, Conversion conversion,
                                      std::string_view label) {
  // Copy p sits at offset + p and is written only while output 2p has the Blinds type.
  return {offset, 1, BlindPair, 0, kLastPair, kBlinds, value, conversion, Parameters, label};
}
constexpr ParameterField PerInput(std::size_t offset, ChannelType owner, WindowValue value,
                                  std::string_view label, IndexRule rule = Input,
                                  int last = kInputChannels - 1) {
  // Every input field is a combo item index. BlindInputMode passes BlindInputPair with last 7.
  return {offset, 1, rule, 0, last, owner, value, ItemIndex, Parameters, label};
}
constexpr ParameterField General(std::size_t offset, WindowValue value, Conversion conversion,
                                 std::string_view label) {
  // One copy, index 0, with no owner.
  return {offset, 1, Single, 0, 0, kAny, value, conversion, Parameters, label};
}
constexpr ParameterField Constant(int constant, WindowValue value, std::string_view label) {
  // Constant n of group g sits at FunctionGroupConstants + kConstantStep·(n−1) +
  // kConstantGroupStep·g and takes two bytes. For example, constant 2 in group 1 sits at base +
  // kConstantStep + kConstantGroupStep.
  return {O::FunctionGroupConstants + kConstantStep * static_cast<std::size_t>(constant - 1),
          kConstantGroupStep,
          FunctionGroup,
          0,
          kFunctionGroups - 1,
          kAny,
          value,
          WholeWord,
          Parameters,
          label};
}
constexpr ParameterField PerFanCoil(std::size_t offset, WindowValue value, std::string_view label) {
  // Two copies, f = 0 and f = 1, spaced kFanCoilStep apart. They have no owner, so both are
  // written even when no output is a fan coil.
  return {offset, kFanCoilStep, FanCoil, 0, 1, kAny, value, LenientByte, Parameters, label};
}
constexpr ParameterField GridRowOf(std::size_t rowStart, WindowValue value,
                                   std::string_view label) {
  // One byte per block k at rowStart + k. It is stored by the Types step, so StoreChannelTypes
  // writes the grid rather than the parameter store.
  return {rowStart, 1, Block, 0, kLastBlock, kAny, value, ItemIndex, Types, label};
}

// In the order the window's settings are stored; a refusal names the first
// field that fails.
constexpr ParameterField kFields[] = {
    {O::OutputTypes, 1, Channel, 0, kChannelCount - 1, kAny, V::ChannelType, ItemIndex, Both,
     "Channel type"},
    PerOutput(O::BinaryOutputMode, kBinary, V::BinaryMode, ItemIndex, "Mode"),
    PerOutput(O::BinaryDelayOn, kBinary, V::BinaryDelayOn, WholeByte, "Delay On (x100ms)"),
    PerOutput(O::BinaryDelayOff, kBinary, V::BinaryDelayOff, WholeByte, "Delay Off (x100ms)"),
    PerOutput(O::BinaryPowerUp, kBinary, V::BinaryPowerUp, ItemIndex, "Power up"),
    PerBlindPair(O::BlindTime, V::BlindTime, WholeByte, "Blind Time (s)"),
    PerBlindPair(O::BlindPause, V::BlindPause, WholeByte, "Driving change pause (x100mS)"),
    PerBlindPair(O::BlindSwitchOn, V::BlindSwitchOn, WholeByte, "Switch On Delay (ms)"),
    PerBlindPair(O::BlindSwitchOff, V::BlindSwitchOff, WholeByte, "Switch Off Delay (ms)"),
    PerBlindPair(O::BlindReaction, V::BlindReaction, ItemIndex, "Reaction after driving to ref."),
    PerOutput(O::ValveSampling, kValve, V::ValveSampling, ItemIndex, "Sampling time"),
    PerOutput(O::ValveAntiCalc, kValve, V::ValveAntiCalc, Check, "Antical Cycles"),
    PerOutput(O::ValveTime, kValve, V::ValveTime, WholeByte, "Valve time", 0, 13),
    PerOutput(O::ValveTimeOutput15, kValve, V::ValveTime, WholeByte, "Valve time", 14, 14),
    PerOutput(O::ValveTimeOutput16, kValve, V::ValveTime, WholeByte, "Valve time", 15, 15),
    PerInput(O::InputParameter1, kBinary, V::FallingEdge, "Falling Edge"),
    PerInput(O::InputParameter2, kBinary, V::RisingEdge, "Rising Edge"),
    PerInput(O::InputParameter1, kDimmer, V::DimmerResponse, "Dimmer Resp."),
    PerInput(O::InputParameter2, kDimmer, V::DimmerIncrement, "Increment"),
    PerInput(O::BlindInputMode, kBlinds, V::BlindInputMode, "Mode", BlindInputPair, kLastPair),
    General(O::LongPushTime, V::LongPushTime, WholeByte, "Long push time"),
    General(O::DigitalFilter, V::DigitalFilter, WholeByte, "Digital filter"),
    Constant(1, V::Constant1, "Constant 1"),
    Constant(2, V::Constant2, "Constant 2"),
    Constant(3, V::Constant3, "Constant 3"),
    General(BlobOffset::ModelIndex, V::Model, ItemIndex, "Model"),
    General(O::TelegramsSent, V::TelegramsSent, LenientByte, "Telegrams sent"),
    General(O::PeriodicBlinds, V::PeriodicBlinds, Check, "Periodic blinds notification"),
    General(O::BlindsOverTime, V::BlindsOverTime, LenientByte, "Blinds over time"),
    General(BlobOffset::ScenesEnabled, V::ScenesEnabled, Check, "Scenes"),
    PerFanCoil(O::FanCoilThreshold1, V::FanCoilThreshold1, "Threshold Level1"),
    PerFanCoil(O::FanCoilThreshold2, V::FanCoilThreshold2, "Threshold Level2"),
    PerFanCoil(O::FanCoilThreshold3, V::FanCoilThreshold3, "Threshold Level3"),
    PerFanCoil(O::FanCoilSwitchTime, V::FanCoilSwitchTime, "Switch time"),
    GridRowOf(GridRow::Type, V::BlockType, "Block type"),
    GridRowOf(GridRow::Operation, V::BlockOperation, "Operation"),
    GridRowOf(GridRow::TwoByte, V::BlockTwoByte, "Two-byte format"),
    GridRowOf(GridRow::Telegram, V::BlockTelegram, "Telegram"),
    GridRowOf(GridRow::CounterLimit, V::BlockCounterLimit, "Counter limit"),
    GridRowOf(GridRow::Input1, V::BlockInput1, "Input 1"),
    GridRowOf(GridRow::Input2, V::BlockInput2, "Input 2"),
    GridRowOf(GridRow::Output, V::BlockOutput, "Output"),
    GridRowOf(GridRow::TimerKind, V::BlockTimerKind, "Timer"),
    GridRowOf(GridRow::CounterMode, V::BlockCounterMode, "Counter"),
};

// Values are collected before any byte is written, so a refused field leaves the blob unchanged.
struct PendingWrite {
  std::size_t offset;
  std::uint16_t value;
  // Set only for WholeWord fields. It makes Apply write two bytes.
  bool word;
};

bool InStep(const ParameterField& field, StoreStep step) {
  // The channel-type field is Both, so each store reads it.
  return field.store == Both || field.store == step;
}

// For example, "Delay On" for output 3 is written only while types[3] is Binary. InputParameter1
// serves both Falling Edge and Dimmer Resp., and this check lets through only the field matching
// the input's current type.
bool Written(const ParameterField& field, int index, const ChannelTypes& types) {
  if (!field.owner) return true;
  const auto channel = FieldChannel(field, index);
  // An owned field whose rule gives no channel would never be written. Every such rule in kFields
  // (Single, FanCoil, FunctionGroup, Block) uses kAny.
  return channel && types[static_cast<std::size_t>(*channel)] == field.owner;
}

// Reads every field of `step` the channels' types let through; stops at the
// first refused one.
std::optional<ParameterRefusal> ReadFields(StoreStep step, const ParameterControls& controls,
                                           const ChannelTypes& types,
                                           std::vector<PendingWrite>& writes) {
  for (const ParameterField& field : kFields) {
    if (!InStep(field, step)) continue;
    // lastIndex is inclusive.
    for (int index = field.firstIndex; index <= field.lastIndex; ++index) {
      if (!Written(field, index, types)) continue;
      const ControlId control = FieldControl(field, index);
      const auto value = ReadFieldValue(field, control, controls);
      // The refusal points into the static kFields table and keeps the refused text for
      // RefusalMessage.
      if (!value) return ParameterRefusal{&field, index, controls.Text(control)};
      writes.push_back({FieldOffset(field, index), *value, field.conversion == WholeWord});
    }
  }
  return std::nullopt;
}

// Writes land in table order, so a later write to the same offset would win.
void Apply(DeviceBlob& blob, const std::vector<PendingWrite>& writes) {
  for (const PendingWrite& write : writes) {
    if (write.word) {
      // The high byte goes first at offset and the low byte at offset + 1. For example, 300 stores
      // 0x01 then 0x2C.
      blob.at(write.offset) = static_cast<std::uint8_t>(write.value >> 8);
      blob.at(write.offset + 1) = static_cast<std::uint8_t>(write.value & 0xFF);
    } else {
      blob.at(write.offset) = static_cast<std::uint8_t>(write.value);
    }
  }
}

// Scene s, output o sits at SceneBlock + kSceneOutputs·s + o. Only the low byte of each entry is
// kept.
void StoreScenes(DeviceBlob& blob, const SceneMatrix& scenes) {
  for (int scene = 0; scene < kScenes; ++scene)
    for (int output = 0; output < kSceneOutputs; ++output)
      blob.at(BlobOffset::SceneBlock + static_cast<std::size_t>(kSceneOutputs * scene + output)) =
          static_cast<std::uint8_t>(
              scenes[static_cast<std::size_t>(scene)][static_cast<std::size_t>(output)] & 0xFF);
}

// How a refusal names the copy of a field; single fields need no place.
struct PlaceWords {
  IndexRule rule;
  std::string_view words;
  // When true, the place is named by both channels of the pair instead of by its index.
  bool pair;  // numbered by its two channels
};
constexpr PlaceWords kPlaces[] = {
    {Output, "Output ", false},        {BlindPair, "Outputs ", true},
    {FanCoil, "Fancoil ", false},      {Input, "Input ", false},
    {BlindInputPair, "Inputs ", true}, {FunctionGroup, "Function group ", false},
    {Block, "Function block ", false},
};

// Numbering starts at 1. For example, a BlindPair index 2 gives "Outputs 5-6, " and an Output
// index 2 gives "Output 3, ". Single and Channel rules have no entry and give an empty prefix, so
// the message starts with the label.
std::string PlaceName(const ParameterField& field, int index) {
  for (const PlaceWords& place : kPlaces) {
    if (place.rule != field.rule) continue;
    std::string name(place.words);
    if (place.pair)
      return name + std::to_string(2 * index + 1) + "-" + std::to_string(2 * index + 2) + ", ";
    return name + std::to_string(index + 1) + ", ";
  }
  return {};
}

}  // namespace

std::span<const ParameterField> ParameterFields() { return kFields; }

std::optional<std::uint16_t> ReadFieldValue(const ParameterField& field, const ControlId& control,
                                            const ParameterControls& controls) {
  // Refuses a missing number as well as one outside 0..top. For example, "256" in a WholeByte
  // field is refused.
  const auto inRange = [](std::optional<int> value, int top) -> std::optional<std::uint16_t> {
    if (!value || *value < 0 || *value > top) return std::nullopt;
    return static_cast<std::uint16_t>(*value);
  };
  switch (field.conversion) {
    case ItemIndex:
      // Never refused. Masking keeps an index in one byte, so −1 becomes 0xFF.
      return static_cast<std::uint16_t>(controls.ItemIndex(control) & 0xFF);
    case Check:
      return controls.Checked(control) ? 1 : 0;
    case WholeByte:
      return inRange(WholeNumber(controls.Text(control)), 0xFF);
    case LenientByte:
      // Unlike WholeByte, only a leading integer is required, as LeadingInteger yields it.
      return inRange(LeadingInteger(controls.Text(control)), 0xFF);
    case WholeWord:
      return inRange(WholeNumber(controls.Text(control)), 0xFFFF);
  }
  // Reached only for a value outside the five conversions.
  return std::nullopt;
}

std::size_t FieldOffset(const ParameterField& field, int index) {
  // Offsets count from the field's firstIndex. For example, the row for output 16's valve time has
  // firstIndex 15, so copy 15 lands exactly at ValveTimeOutput16.
  return field.offset + field.step * static_cast<std::size_t>(index - field.firstIndex);
}

// A copy's control is found by the field's window value and the copy index.
ControlId FieldControl(const ParameterField& field, int index) { return {field.value, index}; }

// For example, BlindPair p gives channel 2p, Input i gives 16 + i, and BlindInputPair q = 3 gives
// 16 + 6 = 22.
std::optional<int> FieldChannel(const ParameterField& field, int index) {
  switch (field.rule) {
    case Channel:
    case Output:
      return index;
    case BlindPair:
      return 2 * index;
    case Input:
      return kOutputChannels + index;
    case BlindInputPair:
      return kOutputChannels + 2 * index;
    default:
      // FanCoil, FunctionGroup, Block and Single copies belong to no channel.
      return std::nullopt;
  }
}

void StoreChannelTypes(DeviceBlob& blob, const ParameterControls& controls) {
  std::vector<PendingWrite> writes;
  // Every type field is an item index, which nothing refuses.
  ReadFields(Types, controls, ReadChannelTypes(controls), writes);
  Apply(blob, writes);
}

// Every field is read and checked before anything changes. Renaming and writing happen only once
// all fields have passed.
std::optional<ParameterRefusal> StoreChannelParameters(DeviceBlob& blob,
                                                       const ParameterControls& controls,
                                                       const SceneMatrix& scenes) {
  const ChannelTypes types = ReadChannelTypes(controls);
  std::vector<PendingWrite> writes;
  if (auto refusal = ReadFields(Parameters, controls, types, writes)) return refusal;
  RenameRowObjects(blob, controls, types);
  Apply(blob, writes);
  // This reads the ScenesEnabled byte that Apply has just written from the Scenes checkbox, so it
  // must come after Apply. The checkbox store gives exactly 1 when ticked.
  if (blob.at(BlobOffset::ScenesEnabled) == 1) StoreScenes(blob, scenes);
  return std::nullopt;
}

std::string RefusalMessage(const ParameterRefusal& refusal) {
  // The place prefix already ends with ", ", so the label follows it directly.
  return PlaceName(*refusal.field, refusal.index) + std::string(refusal.field->label) + ": '" +
         refusal.text + "' is not a valid integer value";
}

}  // namespace project
