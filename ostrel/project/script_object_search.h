// Where an output's script objects lie among the object rows, by the output's
// channel type, and the search for the first output whose script object of a
// class is free (or in use). The search reads the rows' states through the
// caller, so it needs no window.
#pragma once

#include <functional>
#include <optional>

#include "ostrel/project/channel_object_layout.h"

namespace project {

// The script objects the assistant uses, by the datapoint type that launches them.
enum class ScriptClass { Bit, Byte, TwoBytes };
inline constexpr int kScriptClassCount = 3;
inline constexpr int kScriptOutputs = 16;

// The row of class `scriptClass`'s script object of `output` (0..15) for
// `outputType` (1 binary, 2 blinds, 3 fan coil, 4 thermal valve); nothing for
// type 0 or a value outside these ranges.
struct ScriptObjectRow {
  RowFamily family;
  int index;
  int row;
  friend bool operator==(const ScriptObjectRow&, const ScriptObjectRow&) = default;
};
std::optional<ScriptObjectRow> ScriptObjectRowOf(int outputType, int output, int scriptClass);

struct ScriptObjectMatch {
  int output;
  ScriptObjectRow row;
};
// The first output 0..15 whose class `scriptClass` row is ticked as `wanted`.
// `outputType` gives an output's type; `ticked` a row's state, nothing for a row
// the window does not have.
std::optional<ScriptObjectMatch> FindScriptObject(
    int scriptClass, bool wanted, const std::function<int(int output)>& outputType,
    const std::function<std::optional<bool>(const ScriptObjectRow&)>& ticked);

}  // namespace project
