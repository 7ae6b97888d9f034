// The channel settings' store into the device blob, every value and script
// checked first.
#pragma once

#include <optional>

#include "ostrel/project/channel_parameters.h"
#include "ostrel/window/window_part.h"

class TForm1;

struct ChannelSettings {
  explicit ChannelSettings(TForm1& form) : form_(form) {}
  static const WindowPart kPart;
  void StoreChannelTypes();
  // Nothing is written when a field is refused; the refusal names it.
  std::optional<project::ParameterRefusal> StoreChannelParameters();
  // The channel settings into the blob once every script fits its slot; false,
  // with the user told which field or script, when one is refused and nothing
  // was stored.
  bool StoreChannelSettings();
  // False, with the Save's box naming each one, when a script is too long for its slot.
  bool ScriptsFitTheirSlots();
  bool StoreScriptSlots();

 private:
  TForm1& form_;
};
