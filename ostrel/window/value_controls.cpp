// The control behind each value of the window, as one table in the order of
// the values.
#include "ostrel/window/value_controls.h"

#include <iterator>

using project::WindowValue;

namespace {

using V = WindowValue;
using PF = PanelFamily;
namespace BO = BinaryOutputMember;
namespace BL = BlindOutputMember;
namespace VT = ValveMember;
namespace FC = FanCoilMember;
namespace BM = BlockMember;

// A value held by a member of each copy in a per-channel family; it has no layout name.
constexpr ValueControl Copy(WindowValue value, PanelFamily family, int member) {
  return {value, family, member, {}};
}
// A value held by one layout control found by its name; it is not numbered.
constexpr ValueControl Layout(WindowValue value, std::string_view name) {
  return {value, std::nullopt, 0, name};
}

// Row i must describe WindowValue i, because ControlOf indexes the table by value. The first row
// is numbered: copy 0 of the channel type is "Combo1", which matches ChannelCombo(channel + 1).
constexpr ValueControl kControls[] = {
    {V::ChannelType, std::nullopt, 0, "Combo", true},
    Copy(V::BinaryMode, PF::BinaryOutputPanels, BO::ModeCombo),
    Copy(V::BinaryDelayOn, PF::BinaryOutputPanels, BO::DelayOnEdit),
    Copy(V::BinaryDelayOff, PF::BinaryOutputPanels, BO::DelayOffEdit),
    Copy(V::BinaryPowerUp, PF::BinaryOutputPanels, BO::PowerUpCombo),
    Copy(V::BlindTime, PF::BlindOutputPanels, BL::TimeEdit),
    Copy(V::BlindPause, PF::BlindOutputPanels, BL::PauseEdit),
    Copy(V::BlindSwitchOn, PF::BlindOutputPanels, BL::SwitchOnEdit),
    Copy(V::BlindSwitchOff, PF::BlindOutputPanels, BL::SwitchOffEdit),
    Copy(V::BlindReaction, PF::BlindOutputPanels, BL::ReactionCombo),
    Copy(V::ValveSampling, PF::ValvePanels, VT::SamplingCombo),
    Copy(V::ValveAntiCalc, PF::ValvePanels, VT::AntiCalcCheck),
    Copy(V::ValveTime, PF::ValvePanels, VT::AntiCalcTimeEdit),
    Copy(V::FallingEdge, PF::BinaryInputPanels, BinaryInputMember::FallingEdgeCombo),
    Copy(V::RisingEdge, PF::BinaryInputPanels, BinaryInputMember::RisingEdgeCombo),
    Copy(V::DimmerResponse, PF::DimmerInputPanels, DimmerInputMember::ResponseCombo),
    Copy(V::DimmerIncrement, PF::DimmerInputPanels, DimmerInputMember::IncrementCombo),
    Copy(V::BlindInputMode, PF::BlindInputPanels, BlindInputMember::ModeCombo),
    Layout(V::LongPushTime, "Edit_InputsLongPushTime"),
    Layout(V::DigitalFilter, "Edit_InputsDigitalFilter"),
    Layout(V::Model, "ModelCombo"),
    Layout(V::TelegramsSent, "EditTelegramsSend"),
    Layout(V::PeriodicBlinds, "PeriodicBlindsCheckBox"),
    Layout(V::BlindsOverTime, "BlindsOverTime"),
    Layout(V::ScenesEnabled, "CheckScenesEnable"),
    Layout(V::OutputEnable, "Check_OEnable"),
    Layout(V::OutputEnableName, "Edit_OEnable"),
    Layout(V::BlindEnable, "Check_OBLEnable"),
    Layout(V::BlindEnableName, "Edit_OBLEnable"),
    Copy(V::Constant1, PF::FunctionGroupConstants, ConstantMember::Edit1),
    Copy(V::Constant2, PF::FunctionGroupConstants, ConstantMember::Edit2),
    Copy(V::Constant3, PF::FunctionGroupConstants, ConstantMember::Edit3),
    Copy(V::FanCoilThreshold1, PF::FanCoilPanels, FC::Threshold1Edit),
    Copy(V::FanCoilThreshold2, PF::FanCoilPanels, FC::Threshold2Edit),
    Copy(V::FanCoilThreshold3, PF::FanCoilPanels, FC::Threshold3Edit),
    Copy(V::FanCoilSwitchTime, PF::FanCoilPanels, FC::SwitchTimeEdit),
    Copy(V::BlockType, PF::FunctionBlockControls, BM::TypeCombo),
    Copy(V::BlockOperation, PF::FunctionBlockControls, BM::OperationCombo),
    Copy(V::BlockTwoByte, PF::FunctionBlockControls, BM::TwoByteCombo),
    Copy(V::BlockTelegram, PF::FunctionBlockControls, BM::TelegramCombo),
    Copy(V::BlockCounterLimit, PF::FunctionBlockControls, BM::CounterLimitCombo),
    Copy(V::BlockInput1, PF::FunctionBlockControls, BM::Input1Combo),
    Copy(V::BlockInput2, PF::FunctionBlockControls, BM::Input2Combo),
    Copy(V::BlockOutput, PF::FunctionBlockControls, BM::OutputCombo),
    Copy(V::BlockTimerKind, PF::FunctionBlockControls, BM::TimerKindCombo),
    Copy(V::BlockCounterMode, PF::FunctionBlockControls, BM::CounterModeCombo),
    Copy(V::BlockInput1Name, PF::FunctionBlockControls, BM::Input1Edit),
    Copy(V::BlockInput2Name, PF::FunctionBlockControls, BM::Input2Edit),
    Copy(V::BlockCounterLimitName, PF::FunctionBlockControls, BM::CounterLimitEdit),
    Copy(V::BlockOutputName, PF::FunctionBlockControls, BM::OutputEdit),
};
// Fails unless each row's value equals its position and the table has exactly kWindowValueCount
// rows, so a row that is out of place or missing stops the build.
constexpr bool InValueOrder() {
  for (std::size_t i = 0; i < std::size(kControls); ++i)
    if (static_cast<std::size_t>(kControls[i].value) != i) return false;
  return std::size(kControls) == project::kWindowValueCount;
}
static_assert(InValueOrder());

}  // namespace

const ValueControl& ControlOf(WindowValue value) {
  // Indexes directly, with no range check; the value must be below kWindowValueCount.
  return kControls[static_cast<std::size_t>(value)];
}

// For example, copy 2 of the channel type gives "Combo3"; an unnumbered value gives its bare name
// and ignores the index.
std::string LayoutControlName(const project::ControlId& control) {
  const ValueControl& place = ControlOf(control.value);
  std::string name(place.name);
  if (place.numbered) name += std::to_string(control.index + 1);
  return name;
}
