// The parameter-area fields as one table, and the two stores that write them.
#include "ostrel/project/channel_parameters.h"

#include <vector>

#include "ostrel/project/number_text.h"
#include "ostrel/project/object_row_renames.h"
#include "ostrel/project/panel_family.h"

namespace {

using enum IndexRule;
using enum Conversion;
using enum StoreStep;
using PF = PanelFamily;
namespace O = ParameterOffset;
constexpr auto kBinary = ChannelType::Binary, kBlinds = ChannelType::Blinds,
               kValve = ChannelType::ThermValve, kDimmer = ChannelType::Dimmer;
constexpr std::optional<ChannelType> kAny;
constexpr std::optional<PanelFamily> kLayout;
constexpr int kLastOutput = kOutputChannels - 1, kLastPair = kOutputChannels / 2 - 1;
constexpr int kLastBlock = kFunctionGroups * kBlocksPerGroup - 1;

// Builders for the kinds of rows the table holds.
constexpr ParameterField PerOutput(std::size_t offset, ChannelType owner, PanelFamily family,
                                   int member, std::string_view name, Conversion conversion,
                                   std::string_view label, int first = 0, int last = kLastOutput) {
  return {offset, 1,      Output, first,      last,       owner,
          family, member, name,   conversion, Parameters, label};
}
constexpr ParameterField PerBlindPair(std::size_t offset, int member, std::string_view name,
                                      Conversion conversion, std::string_view label) {
  return {offset, 1,    BlindPair,  0,          kLastPair, kBlinds, PF::BlindOutputPanels,
          member, name, conversion, Parameters, label};
}
constexpr ParameterField PerInput(std::size_t offset, ChannelType owner, PanelFamily family,
                                  int member, std::string_view name, std::string_view label,
                                  IndexRule rule = Input, int last = kInputChannels - 1) {
  return {offset, 1, rule, 0, last, owner, family, member, name, ItemIndex, Parameters, label};
}
constexpr ParameterField General(std::size_t offset, std::string_view name, Conversion conversion,
                                 std::string_view label) {
  return {offset, 1, Single, 0, 0, kAny, kLayout, 0, name, conversion, Parameters, label};
}
constexpr ParameterField Constant(int constant, int member, std::string_view label) {
  return {O::FunctionGroupConstants + kConstantStep * static_cast<std::size_t>(constant - 1),
          kConstantGroupStep,
          FunctionGroup,
          0,
          kFunctionGroups - 1,
          kAny,
          PF::FunctionGroupConstants,
          member,
          "Edit_FBG_CT1",
          WholeWord,
          Parameters,
          label};
}
constexpr ParameterField PerFanCoil(std::size_t offset, int member, std::string_view name,
                                    std::string_view label) {
  return {offset, kFanCoilStep, FanCoil,     0,          1,    kAny, PF::FanCoilPanels,
          member, name,         LenientByte, Parameters, label};
}
constexpr ParameterField GridRowOf(std::size_t rowStart, int member, std::string_view name,
                                   std::string_view label) {
  return {rowStart, 1,    Block,     0,     kLastBlock, kAny, PF::FunctionBlockControls,
          member,   name, ItemIndex, Types, label};
}

namespace BO = BinaryOutputMember;
namespace BL = BlindOutputMember;
namespace VT = ValveMember;
namespace FC = FanCoilMember;
namespace BM = BlockMember;

// In the order the window's settings are stored; a refusal names the first
// field that fails.
constexpr ParameterField kFields[] = {
    {O::OutputTypes, 1, Channel, 0, kChannelCount - 1, kAny, kLayout, 0, "Combo", ItemIndex, Both,
     "Channel type"},
    PerOutput(O::BinaryOutputMode, kBinary, PF::BinaryOutputPanels, BO::ModeCombo, "ComboBox1",
              ItemIndex, "Mode"),
    PerOutput(O::BinaryDelayOn, kBinary, PF::BinaryOutputPanels, BO::DelayOnEdit, "DelayOn_Output",
              WholeByte, "Delay On (x100ms)"),
    PerOutput(O::BinaryDelayOff, kBinary, PF::BinaryOutputPanels, BO::DelayOffEdit,
              "DelayOff_Output", WholeByte, "Delay Off (x100ms)"),
    PerOutput(O::BinaryPowerUp, kBinary, PF::BinaryOutputPanels, BO::PowerUpCombo, "PowerUp_Output",
              ItemIndex, "Power up"),
    PerBlindPair(O::BlindTime, BL::TimeEdit, "Edit_BLTime_Blind1", WholeByte, "Blind Time (s)"),
    PerBlindPair(O::BlindPause, BL::PauseEdit, "Edit_BLTimePause_Blind1", WholeByte,
                 "Driving change pause (x100mS)"),
    PerBlindPair(O::BlindSwitchOn, BL::SwitchOnEdit, "Edit_BLTimeOn_Blind1", WholeByte,
                 "Switch On Delay (ms)"),
    PerBlindPair(O::BlindSwitchOff, BL::SwitchOffEdit, "Edit_BLTimeOff_Blind1", WholeByte,
                 "Switch Off Delay (ms)"),
    PerBlindPair(O::BlindReaction, BL::ReactionCombo, "Combo_BLRef_Blind1", ItemIndex,
                 "Reaction after driving to ref."),
    PerOutput(O::ValveSampling, kValve, PF::ValvePanels, VT::SamplingCombo, "Combo_Periodo_VT1",
              ItemIndex, "Sampling time"),
    PerOutput(O::ValveAntiCalc, kValve, PF::ValvePanels, VT::AntiCalcCheck, "Check_Antical_VT1",
              Check, "Antical Cycles"),
    PerOutput(O::ValveTime, kValve, PF::ValvePanels, VT::AntiCalcTimeEdit, "Edit_Time_VT1",
              WholeByte, "Valve time", 0, 13),
    PerOutput(O::ValveTimeOutput15, kValve, PF::ValvePanels, VT::AntiCalcTimeEdit, "Edit_Time_VT1",
              WholeByte, "Valve time", 14, 14),
    PerOutput(O::ValveTimeOutput16, kValve, PF::ValvePanels, VT::AntiCalcTimeEdit, "Edit_Time_VT1",
              WholeByte, "Valve time", 15, 15),
    PerInput(O::InputParameter1, kBinary, PF::BinaryInputPanels,
             BinaryInputMember::FallingEdgeCombo, "ComboBox2", "Falling Edge"),
    PerInput(O::InputParameter2, kBinary, PF::BinaryInputPanels, BinaryInputMember::RisingEdgeCombo,
             "ComboBox3", "Rising Edge"),
    PerInput(O::InputParameter1, kDimmer, PF::DimmerInputPanels, DimmerInputMember::ResponseCombo,
             "ComboBox6", "Dimmer Resp."),
    PerInput(O::InputParameter2, kDimmer, PF::DimmerInputPanels, DimmerInputMember::IncrementCombo,
             "ComboBox5", "Increment"),
    PerInput(O::BlindInputMode, kBlinds, PF::BlindInputPanels, BlindInputMember::ModeCombo,
             "ComboBox4", "Mode", BlindInputPair, kLastPair),
    General(O::LongPushTime, "Edit_InputsLongPushTime", WholeByte, "Long push time"),
    General(O::DigitalFilter, "Edit_InputsDigitalFilter", WholeByte, "Digital filter"),
    Constant(1, ConstantMember::Edit1, "Constant 1"),
    Constant(2, ConstantMember::Edit2, "Constant 2"),
    Constant(3, ConstantMember::Edit3, "Constant 3"),
    General(BlobOffset::ModelIndex, "ModelCombo", ItemIndex, "Model"),
    General(O::TelegramsSent, "EditTelegramsSend", LenientByte, "Telegrams sent"),
    General(O::PeriodicBlinds, "PeriodicBlindsCheckBox", Check, "Periodic blinds notification"),
    General(O::BlindsOverTime, "BlindsOverTime", LenientByte, "Blinds over time"),
    General(BlobOffset::ScenesEnabled, "CheckScenesEnable", Check, "Scenes"),
    PerFanCoil(O::FanCoilThreshold1, FC::Threshold1Edit, "EditFancoilTh1", "Threshold Level1"),
    PerFanCoil(O::FanCoilThreshold2, FC::Threshold2Edit, "EditFancoilTh2", "Threshold Level2"),
    PerFanCoil(O::FanCoilThreshold3, FC::Threshold3Edit, "EditFancoilTh3", "Threshold Level3"),
    PerFanCoil(O::FanCoilSwitchTime, FC::SwitchTimeEdit, "EditFancoilSwt", "Switch time"),
    GridRowOf(GridRow::Type, BM::TypeCombo, "Combo_FB_Type", "Block type"),
    GridRowOf(GridRow::Operation, BM::OperationCombo, "Combo_FB_Op", "Operation"),
    GridRowOf(GridRow::TwoByte, BM::TwoByteCombo, "Combo_FB_2B", "Two-byte format"),
    GridRowOf(GridRow::Telegram, BM::TelegramCombo, "Combo_FB_Tel", "Telegram"),
    GridRowOf(GridRow::CounterLimit, BM::CounterLimitCombo, "Combo_FB_CTLIM", "Counter limit"),
    GridRowOf(GridRow::Input1, BM::Input1Combo, "Combo_FB_E1", "Input 1"),
    GridRowOf(GridRow::Input2, BM::Input2Combo, "Combo_FB_E2", "Input 2"),
    GridRowOf(GridRow::Output, BM::OutputCombo, "Combo_FB_O", "Output"),
    GridRowOf(GridRow::TimerKind, BM::TimerKindCombo, "Combo_FB_Timer", "Timer"),
    GridRowOf(GridRow::CounterMode, BM::CounterModeCombo, "Combo_FB_Counter", "Counter"),
};

struct PendingWrite {
  std::size_t offset;
  std::uint16_t value;
  bool word;
};

bool InStep(const ParameterField& field, StoreStep step) {
  return field.store == Both || field.store == step;
}

bool Written(const ParameterField& field, int index, const ChannelTypes& types) {
  if (!field.owner) return true;
  const auto channel = FieldChannel(field, index);
  return channel && types[static_cast<std::size_t>(*channel)] == field.owner;
}

// Reads every field of `step` the channels' types let through; stops at the
// first refused one.
std::optional<ParameterRefusal> ReadFields(StoreStep step, const ParameterControls& controls,
                                           const ChannelTypes& types,
                                           std::vector<PendingWrite>& writes) {
  for (const ParameterField& field : kFields) {
    if (!InStep(field, step)) continue;
    for (int index = field.firstIndex; index <= field.lastIndex; ++index) {
      if (!Written(field, index, types)) continue;
      const ControlId control = FieldControl(field, index);
      const auto value = ReadFieldValue(field, control, controls);
      if (!value) return ParameterRefusal{&field, index, controls.Text(control)};
      writes.push_back({FieldOffset(field, index), *value, field.conversion == WholeWord});
    }
  }
  return std::nullopt;
}

void Apply(DeviceBlob& blob, const std::vector<PendingWrite>& writes) {
  for (const PendingWrite& write : writes) {
    if (write.word) {
      blob.at(write.offset) = static_cast<std::uint8_t>(write.value >> 8);
      blob.at(write.offset + 1) = static_cast<std::uint8_t>(write.value & 0xFF);
    } else {
      blob.at(write.offset) = static_cast<std::uint8_t>(write.value);
    }
  }
}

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
  bool pair;  // numbered by its two channels
};
constexpr PlaceWords kPlaces[] = {
    {Output, "Output ", false},        {BlindPair, "Outputs ", true},
    {FanCoil, "Fancoil ", false},      {Input, "Input ", false},
    {BlindInputPair, "Inputs ", true}, {FunctionGroup, "Function group ", false},
    {Block, "Function block ", false},
};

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
  const auto inRange = [](std::optional<int> value, int top) -> std::optional<std::uint16_t> {
    if (!value || *value < 0 || *value > top) return std::nullopt;
    return static_cast<std::uint16_t>(*value);
  };
  switch (field.conversion) {
    case ItemIndex:
      return static_cast<std::uint16_t>(controls.ItemIndex(control) & 0xFF);
    case Check:
      return controls.Checked(control) ? 1 : 0;
    case WholeByte:
      return inRange(WholeNumber(controls.Text(control)), 0xFF);
    case LenientByte:
      return inRange(LeadingInteger(controls.Text(control)), 0xFF);
    case WholeWord:
      return inRange(WholeNumber(controls.Text(control)), 0xFFFF);
  }
  return std::nullopt;
}

std::size_t FieldOffset(const ParameterField& field, int index) {
  return field.offset + field.step * static_cast<std::size_t>(index - field.firstIndex);
}

ControlId FieldControl(const ParameterField& field, int index) {
  if (field.family) return ControlId::Copy(*field.family, field.member, index);
  if (field.rule == Channel)
    return ControlId::Named(std::string(field.name) + std::to_string(index + 1));
  return ControlId::Named(std::string(field.name));
}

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
      return std::nullopt;
  }
}

void StoreChannelTypes(DeviceBlob& blob, const ParameterControls& controls) {
  std::vector<PendingWrite> writes;
  // Every type field is an item index, which nothing refuses.
  ReadFields(Types, controls, ReadChannelTypes(controls), writes);
  Apply(blob, writes);
}

std::optional<ParameterRefusal> StoreChannelParameters(DeviceBlob& blob,
                                                       const ParameterControls& controls,
                                                       const SceneMatrix& scenes) {
  const ChannelTypes types = ReadChannelTypes(controls);
  std::vector<PendingWrite> writes;
  if (auto refusal = ReadFields(Parameters, controls, types, writes)) return refusal;
  RenameRowObjects(blob, controls, types);
  Apply(blob, writes);
  if (blob.at(BlobOffset::ScenesEnabled) == 1) StoreScenes(blob, scenes);
  return std::nullopt;
}

std::string RefusalMessage(const ParameterRefusal& refusal) {
  return PlaceName(*refusal.field, refusal.index) + std::string(refusal.field->label) + ": '" +
         refusal.text + "' is not a valid integer value";
}
