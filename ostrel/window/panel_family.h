// The families of per-channel controls that the window copies at start, and
// the members of each in the order of construction: the index of a member in
// its family's table and in the copies that code reaches through the control
// tables.
#pragma once

#include <cstdint>

// This order differs from RowFamily order (valves come second here), so code that goes from a row
// family to its panels uses a mapping table, not a cast.
enum class PanelFamily : std::uint8_t {
  BinaryOutputPanels,
  ValvePanels,
  BlindOutputPanels,
  FanCoilPanels,
  BinaryInputPanels,
  DimmerInputPanels,
  BlindInputPanels,
  FunctionGroupConstants,
  FunctionBlockControls,
  ScriptGroupControls,
};
// Kept equal to the number of PanelFamily enumerators by hand.
inline constexpr int kPanelFamilyCount = 10;

namespace BinaryOutputMember {
// In every channel family, members 0 and 1 are the Outputs page group and its Parameters page
// twin; the load and the group mirroring rely on those indexes. Count is the number of members.
enum : int {
  OutputsGroup,
  ParametersGroup,
  ModeLabel,
  ObjectsLabel,
  ModeCombo,
  DelayOnLabel,
  DelayOnEdit,
  DelayOffLabel,
  DelayOffEdit,
  PowerUpLabel,
  PowerUpCombo,
  Count
};
}
namespace ValveMember {
enum : int {
  OutputsGroup,
  ParametersGroup,
  ObjectsLabel,
  SamplingLabel,
  AntiCalcLabel,
  TimeUnitLabel,
  SamplingCombo,
  AntiCalcCheck,
  AntiCalcTimeEdit,
  Count
};
}
namespace BlindOutputMember {
enum : int {
  OutputsGroup,
  ParametersGroup,
  TimeLabel,
  ObjectsLabel,
  TimeEdit,
  PauseLabel,
  PauseEdit,
  SwitchOnLabel,
  SwitchOnEdit,
  SwitchOffLabel,
  SwitchOffEdit,
  ReactionLabel,
  ReactionCombo,
  Count
};
}
namespace FanCoilMember {
enum : int {
  OutputsGroup,
  ParametersGroup,
  Threshold1Label,
  Threshold2Label,
  Threshold3Label,
  SwitchTimeLabel,
  Threshold1Edit,
  Threshold2Edit,
  Threshold3Edit,
  SwitchTimeEdit,
  ObjectsLabel,
  Count
};
}
namespace BinaryInputMember {
enum : int {
  OutputsGroup,
  ParametersGroup,
  ObjectsLabel,
  RisingEdgeLabel,
  FallingEdgeLabel,
  // The falling-edge combo comes before the rising-edge one, opposite to their labels; indexes
  // follow the construction order.
  FallingEdgeCombo,
  RisingEdgeCombo,
  Count
};
}
namespace DimmerInputMember {
enum : int {
  OutputsGroup,
  ParametersGroup,
  ObjectsLabel,
  ResponseLabel,
  IncrementLabel,
  ResponseCombo,
  IncrementCombo,
  Count
};
}
namespace BlindInputMember {
enum : int { OutputsGroup, ParametersGroup, ObjectsLabel, ModeLabel, ModeCombo, Count };
}
namespace ConstantMember {
enum : int { Label1, Label2, Label3, Edit1, Edit2, Edit3, Count };
}
namespace BlockMember {
enum : int {
  Group,
  // Input 1, input 2 and output labels must stay consecutive and in this order, matching the label
  // and edit arrays indexed by io.
  Input1Label,
  Input2Label,
  OutputLabel,
  Input1Combo,
  Input2Combo,
  OutputCombo,
  OperationCombo,
  FrameShape,
  Line1Shape,
  Line2Shape,
  Line3Shape,
  TypeLabel,
  OperationLabel,
  TwoByteLabel,
  TelegramLabel,
  CounterLimitLabel,
  Input1Edit,
  Input2Edit,
  CounterLimitEdit,
  OutputEdit,
  CounterModeCombo,
  TimerKindCombo,
  TypeCombo,
  TwoByteCombo,
  TelegramCombo,
  CounterLimitCombo,
  Count
};
}
namespace ScriptMember {
enum : int {
  // The labels and memos both follow the power-on, bit, byte, two-bytes order, which the script
  // memo tables index by memo number.
  Group,
  PowerOnLabel,
  BitLabel,
  ByteLabel,
  TwoBytesLabel,
  PowerOnMemo,
  BitMemo,
  ByteMemo,
  TwoBytesMemo,
  Count
};
}
