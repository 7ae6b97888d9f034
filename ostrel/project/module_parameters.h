// The parameters a module page carries besides its tables, read straight from
// the window's per-channel controls: output modes, blind times, input edge
// actions, dimmer behaviour, thermal valve settings and the function blocks of
// a function group.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ostrel/project/channel_parameters.h"
#include "ostrel/project/image_layout.h"
#include "ostrel/project/module_types.h"
#include "ostrel/project/parameter_controls.h"

namespace project {

// The module a page programs: its type, its half (1 or 2; for a function
// group the group 0..2) and, for inputs, the input type (0 binary, 1 blinds,
// 2 dimmer).
struct ModuleSelection {
  ModuleType type;
  std::uint8_t half = 1;
  std::uint8_t group = 0;
  std::uint8_t inputType = 0;
};

// Writes the module's parameter bytes into `page`. An edit whose text is not a
// whole number in its range is refused: nothing more is written and the field
// is named, so no wrong byte reaches a device.
std::optional<ParameterRefusal> WriteModuleParameters(std::span<std::uint8_t, kImagePageSize> page,
                                                      const ModuleSelection& module,
                                                      const ParameterControls& controls);

}  // namespace project
