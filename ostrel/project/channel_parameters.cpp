// The parameter-area fields as one table, and the two stores that write them.
#include "ostrel/project/channel_parameters.h"

#include <vector>

#include "ostrel/project/number_text.h"
#include "ostrel/project/object_row_renames.h"
#include "ostrel/window/family_members.h"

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

// In the order the window's settings are stored; a refusal names the first
// field that fails.
constexpr ParameterField kFields[] = {
    {O::OutputTypes, 1, Channel, 0, kChannelCount - 1, kAny, kLayout, 0, "Combo", ItemIndex, Both,
     "Channel type"},
    {O::BinaryOutputMode, 1, Output, 0, kLastOutput, kBinary, PF::BinaryOutputPanels,
     BinaryOutputMember::ModeCombo, "ComboBox1", ItemIndex, Parameters, "Mode"},
    {O::BinaryDelayOn, 1, Output, 0, kLastOutput, kBinary, PF::BinaryOutputPanels,
     BinaryOutputMember::DelayOnEdit, "DelayOn_Output", WholeByte, Parameters, "Delay On (x100ms)"},
    {O::BinaryDelayOff, 1, Output, 0, kLastOutput, kBinary, PF::BinaryOutputPanels,
     BinaryOutputMember::DelayOffEdit, "DelayOff_Output", WholeByte, Parameters,
     "Delay Off (x100ms)"},
    {O::BinaryPowerUp, 1, Output, 0, kLastOutput, kBinary, PF::BinaryOutputPanels,
     BinaryOutputMember::PowerUpCombo, "PowerUp_Output", ItemIndex, Parameters, "Power up"},
    {O::BlindTime, 1, BlindPair, 0, kLastPair, kBlinds, PF::BlindOutputPanels,
     BlindOutputMember::TimeEdit, "Edit_BLTime_Blind1", WholeByte, Parameters, "Blind Time (s)"},
    {O::BlindPause, 1, BlindPair, 0, kLastPair, kBlinds, PF::BlindOutputPanels,
     BlindOutputMember::PauseEdit, "Edit_BLTimePause_Blind1", WholeByte, Parameters,
     "Driving change pause (x100mS)"},
    {O::BlindSwitchOn, 1, BlindPair, 0, kLastPair, kBlinds, PF::BlindOutputPanels,
     BlindOutputMember::SwitchOnEdit, "Edit_BLTimeOn_Blind1", WholeByte, Parameters,
     "Switch On Delay (ms)"},
    {O::BlindSwitchOff, 1, BlindPair, 0, kLastPair, kBlinds, PF::BlindOutputPanels,
     BlindOutputMember::SwitchOffEdit, "Edit_BLTimeOff_Blind1", WholeByte, Parameters,
     "Switch Off Delay (ms)"},
    {O::BlindReaction, 1, BlindPair, 0, kLastPair, kBlinds, PF::BlindOutputPanels,
     BlindOutputMember::ReactionCombo, "Combo_BLRef_Blind1", ItemIndex, Parameters,
     "Reaction after driving to ref."},
    {O::ValveSampling, 1, Output, 0, kLastOutput, kValve, PF::ValvePanels,
     ValveMember::SamplingCombo, "Combo_Periodo_VT1", ItemIndex, Parameters, "Sampling time"},
    {O::ValveAntiCalc, 1, Output, 0, kLastOutput, kValve, PF::ValvePanels,
     ValveMember::AntiCalcCheck, "Check_Antical_VT1", Check, Parameters, "Antical Cycles"},
    {O::ValveTime, 1, Output, 0, 13, kValve, PF::ValvePanels, ValveMember::AntiCalcTimeEdit,
     "Edit_Time_VT1", WholeByte, Parameters, "Valve time"},
    {O::ValveTimeOutput15, 1, Output, 14, 14, kValve, PF::ValvePanels,
     ValveMember::AntiCalcTimeEdit, "Edit_Time_VT1", WholeByte, Parameters, "Valve time"},
    {O::ValveTimeOutput16, 1, Output, 15, 15, kValve, PF::ValvePanels,
     ValveMember::AntiCalcTimeEdit, "Edit_Time_VT1", WholeByte, Parameters, "Valve time"},
    {O::InputParameter1, 1, Input, 0, kInputChannels - 1, kBinary, PF::BinaryInputPanels,
     BinaryInputMember::FallingEdgeCombo, "ComboBox2", ItemIndex, Parameters, "Falling Edge"},
    {O::InputParameter2, 1, Input, 0, kInputChannels - 1, kBinary, PF::BinaryInputPanels,
     BinaryInputMember::RisingEdgeCombo, "ComboBox3", ItemIndex, Parameters, "Rising Edge"},
    {O::InputParameter1, 1, Input, 0, kInputChannels - 1, kDimmer, PF::DimmerInputPanels,
     DimmerInputMember::ResponseCombo, "ComboBox6", ItemIndex, Parameters, "Dimmer Resp."},
    {O::InputParameter2, 1, Input, 0, kInputChannels - 1, kDimmer, PF::DimmerInputPanels,
     DimmerInputMember::IncrementCombo, "ComboBox5", ItemIndex, Parameters, "Increment"},
    {O::BlindInputMode, 1, BlindInputPair, 0, kLastPair, kBlinds, PF::BlindInputPanels,
     BlindInputMember::ModeCombo, "ComboBox4", ItemIndex, Parameters, "Mode"},
    {O::LongPushTime, 1, Single, 0, 0, kAny, kLayout, 0, "Edit_InputsLongPushTime", WholeByte,
     Parameters, "Long push time"},
    {O::DigitalFilter, 1, Single, 0, 0, kAny, kLayout, 0, "Edit_InputsDigitalFilter", WholeByte,
     Parameters, "Digital filter"},
    {O::FunctionGroupConstants, kConstantGroupStep, FunctionGroup, 0, kFunctionGroups - 1, kAny,
     PF::FunctionGroupConstants, ConstantMember::Edit1, "Edit_FBG_CT1", WholeWord, Parameters,
     "Constant 1"},
    {O::FunctionGroupConstants + kConstantStep, kConstantGroupStep, FunctionGroup, 0,
     kFunctionGroups - 1, kAny, PF::FunctionGroupConstants, ConstantMember::Edit2, "Edit_FBG_CT1",
     WholeWord, Parameters, "Constant 2"},
    {O::FunctionGroupConstants + 2 * kConstantStep, kConstantGroupStep, FunctionGroup, 0,
     kFunctionGroups - 1, kAny, PF::FunctionGroupConstants, ConstantMember::Edit3, "Edit_FBG_CT1",
     WholeWord, Parameters, "Constant 3"},
    {BlobOffset::ModelIndex, 1, Single, 0, 0, kAny, kLayout, 0, "ModelCombo", ItemIndex, Parameters,
     "Model"},
    {O::TelegramsSent, 1, Single, 0, 0, kAny, kLayout, 0, "EditTelegramsSend", LenientByte,
     Parameters, "Telegrams sent"},
    {O::PeriodicBlinds, 1, Single, 0, 0, kAny, kLayout, 0, "PeriodicBlindsCheckBox", Check,
     Parameters, "Periodic blinds notification"},
    {O::BlindsOverTime, 1, Single, 0, 0, kAny, kLayout, 0, "BlindsOverTime", LenientByte,
     Parameters, "Blinds over time"},
    {BlobOffset::ScenesEnabled, 1, Single, 0, 0, kAny, kLayout, 0, "CheckScenesEnable", Check,
     Parameters, "Scenes"},
    {O::FanCoilThreshold1, kFanCoilStep, FanCoil, 0, 1, kAny, PF::FanCoilPanels,
     FanCoilMember::Threshold1Edit, "EditFancoilTh1", LenientByte, Parameters, "Threshold Level1"},
    {O::FanCoilThreshold2, kFanCoilStep, FanCoil, 0, 1, kAny, PF::FanCoilPanels,
     FanCoilMember::Threshold2Edit, "EditFancoilTh2", LenientByte, Parameters, "Threshold Level2"},
    {O::FanCoilThreshold3, kFanCoilStep, FanCoil, 0, 1, kAny, PF::FanCoilPanels,
     FanCoilMember::Threshold3Edit, "EditFancoilTh3", LenientByte, Parameters, "Threshold Level3"},
    {O::FanCoilSwitchTime, kFanCoilStep, FanCoil, 0, 1, kAny, PF::FanCoilPanels,
     FanCoilMember::SwitchTimeEdit, "EditFancoilSwt", LenientByte, Parameters, "Switch time"},
    {GridRow::Type, 1, Block, 0, kLastBlock, kAny, PF::FunctionBlockControls,
     BlockMember::TypeCombo, "Combo_FB_Type", ItemIndex, Types, "Block type"},
    {GridRow::Operation, 1, Block, 0, kLastBlock, kAny, PF::FunctionBlockControls,
     BlockMember::OperationCombo, "Combo_FB_Op", ItemIndex, Types, "Operation"},
    {GridRow::TwoByte, 1, Block, 0, kLastBlock, kAny, PF::FunctionBlockControls,
     BlockMember::TwoByteCombo, "Combo_FB_2B", ItemIndex, Types, "Two-byte format"},
    {GridRow::Telegram, 1, Block, 0, kLastBlock, kAny, PF::FunctionBlockControls,
     BlockMember::TelegramCombo, "Combo_FB_Tel", ItemIndex, Types, "Telegram"},
    {GridRow::CounterLimit, 1, Block, 0, kLastBlock, kAny, PF::FunctionBlockControls,
     BlockMember::CounterLimitCombo, "Combo_FB_CTLIM", ItemIndex, Types, "Counter limit"},
    {GridRow::Input1, 1, Block, 0, kLastBlock, kAny, PF::FunctionBlockControls,
     BlockMember::Input1Combo, "Combo_FB_E1", ItemIndex, Types, "Input 1"},
    {GridRow::Input2, 1, Block, 0, kLastBlock, kAny, PF::FunctionBlockControls,
     BlockMember::Input2Combo, "Combo_FB_E2", ItemIndex, Types, "Input 2"},
    {GridRow::Output, 1, Block, 0, kLastBlock, kAny, PF::FunctionBlockControls,
     BlockMember::OutputCombo, "Combo_FB_O", ItemIndex, Types, "Output"},
    {GridRow::TimerKind, 1, Block, 0, kLastBlock, kAny, PF::FunctionBlockControls,
     BlockMember::TimerKindCombo, "Combo_FB_Timer", ItemIndex, Types, "Timer"},
    {GridRow::CounterMode, 1, Block, 0, kLastBlock, kAny, PF::FunctionBlockControls,
     BlockMember::CounterModeCombo, "Combo_FB_Counter", ItemIndex, Types, "Counter"},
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

// The value a copy's control gives, or nothing when its text is refused.
std::optional<std::uint16_t> ReadValue(const ParameterField& field, const ControlId& control,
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
      const auto value = ReadValue(field, control, controls);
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

std::string PlaceName(const ParameterField& field, int index) {
  const auto number = [](int n) { return std::to_string(n); };
  switch (field.rule) {
    case Single:
    case Channel:
      return {};
    case Output:
      return "Output " + number(index + 1) + ", ";
    case BlindPair:
      return "Outputs " + number(2 * index + 1) + "-" + number(2 * index + 2) + ", ";
    case FanCoil:
      return "Fancoil " + number(index + 1) + ", ";
    case Input:
      return "Input " + number(index + 1) + ", ";
    case BlindInputPair:
      return "Inputs " + number(2 * index + 1) + "-" + number(2 * index + 2) + ", ";
    case FunctionGroup:
      return "Function group " + number(index + 1) + ", ";
    case Block:
      return "Function block " + number(index + 1) + ", ";
  }
  return {};
}

}  // namespace

std::span<const ParameterField> ParameterFields() { return kFields; }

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
