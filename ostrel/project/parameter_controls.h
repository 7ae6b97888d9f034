// How the project's stores read the window: each value they read is named by
// what it is (a channel setting, a typed name) and the copy it belongs to.
// The window implements the reader and knows which control holds each value;
// the stores never see a control or its name.
#pragma once

#include <cstdint>
#include <string>

#include "ostrel/project/channel_object_layout.h"

namespace project {

enum class WindowValue : std::uint8_t {
  ChannelType,  // per channel 0..31
  // Per output.
  BinaryMode,
  BinaryDelayOn,
  BinaryDelayOff,
  BinaryPowerUp,
  // Per blind pair of outputs.
  BlindTime,
  BlindPause,
  BlindSwitchOn,
  BlindSwitchOff,
  BlindReaction,
  // Per output.
  ValveSampling,
  ValveAntiCalc,
  ValveTime,
  // Per input, the last per blind pair of inputs.
  FallingEdge,
  RisingEdge,
  DimmerResponse,
  DimmerIncrement,
  BlindInputMode,
  // One each.
  LongPushTime,
  DigitalFilter,
  Model,
  TelegramsSent,
  PeriodicBlinds,
  BlindsOverTime,
  ScenesEnabled,
  OutputEnable,
  OutputEnableName,
  BlindEnable,
  BlindEnableName,
  // Per function group.
  Constant1,
  Constant2,
  Constant3,
  // Per fan coil.
  FanCoilThreshold1,
  FanCoilThreshold2,
  FanCoilThreshold3,
  FanCoilSwitchTime,
  // Per function block.
  BlockType,
  BlockOperation,
  BlockTwoByte,
  BlockTelegram,
  BlockCounterLimit,
  BlockInput1,
  BlockInput2,
  BlockOutput,
  BlockTimerKind,
  BlockCounterMode,
  BlockInput1Name,
  BlockInput2Name,
  BlockCounterLimitName,
  BlockOutputName,
};
inline constexpr int kWindowValueCount = static_cast<int>(WindowValue::BlockOutputName) + 1;

struct ControlId {
  WindowValue value;
  int index = 0;  // the copy: channel, pair, fan coil, group or block
  friend bool operator==(const ControlId&, const ControlId&) = default;
};

class ParameterControls {
 public:
  // A combo's item index, -1 for no selection.
  virtual int ItemIndex(const ControlId& control) const = 0;
  virtual std::string Text(const ControlId& control) const = 0;
  virtual bool Checked(const ControlId& control) const = 0;
  // The check box and the name edit of row `row` of copy `index` of the
  // object rows of `family`.
  virtual bool RowTicked(RowFamily family, int index, int row) const = 0;
  virtual std::string RowText(RowFamily family, int index, int row) const = 0;

 protected:
  ~ParameterControls() = default;
};

}  // namespace project
