// The page load's reading of the parameter area: what each general setting and
// each channel's parameter controls show for the bytes of the device blob, by
// the same field table the stores write from. The window applies the settings
// to its controls in the order given.
#pragma once

#include <string>
#include <vector>

#include "ostrel/project/channel_parameters.h"

namespace project {

struct ControlSetting {
  enum class Kind : std::uint8_t { Item, Text, Tick };
  ControlId control;
  Kind kind = Kind::Text;
  int item = -1;  // Item: an index past the combo's items selects none
  std::string text;
  bool ticked = false;
};

// The general settings: the input times, the telegrams and blinds settings,
// both fan coils' edits and every function-group constant. A fan-coil byte of
// 0xFF takes its default in `blob` first. An input time shows its byte, 0 and
// 254 included, so a saved time comes back; 0xFF gives the time's default.
std::vector<ControlSetting> GeneralSettings(DeviceBlob& blob);

// The parameter controls of channel `channel` while it has `type`, in the
// table's order; nothing for a type without parameters.
std::vector<ControlSetting> ChannelParameterSettings(const DeviceBlob& blob, int channel,
                                                     ChannelType type);

}  // namespace project
