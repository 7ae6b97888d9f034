// The script objects' rows per output type and the search over the outputs.
#include "ostrel/project/script_object_search.h"

namespace project {

namespace {

struct ScriptRowsOfType {
  RowFamily family;
  int outputsPerEntry;  // a blind pair or a fan-coil group shares one row
  int firstRow;         // the Bit script's row; Byte and 2 Bytes follow
};

// By output type 1..4.
constexpr ScriptRowsOfType kScriptRows[] = {
    {RowFamily::BinaryOutput, 1, 2},
    {RowFamily::BlindOutput, 2, 4},
    {RowFamily::FanCoil, 8, 8},
    {RowFamily::Valve, 1, 2},
};

}  // namespace

std::optional<ScriptObjectRow> ScriptObjectRowOf(int outputType, int output, int scriptClass) {
  if (outputType < 1 || outputType > static_cast<int>(std::size(kScriptRows))) return std::nullopt;
  if (output < 0 || output >= kScriptOutputs) return std::nullopt;
  if (scriptClass < 0 || scriptClass >= kScriptClassCount) return std::nullopt;
  const ScriptRowsOfType& rows = kScriptRows[outputType - 1];
  return ScriptObjectRow{rows.family, output / rows.outputsPerEntry, rows.firstRow + scriptClass};
}

std::optional<ScriptObjectMatch> FindScriptObject(
    int scriptClass, bool wanted, const std::function<int(int output)>& outputType,
    const std::function<std::optional<bool>(const ScriptObjectRow&)>& ticked) {
  for (int output = 0; output < kScriptOutputs; ++output) {
    const auto row = ScriptObjectRowOf(outputType(output), output, scriptClass);
    if (!row) continue;
    if (ticked(*row) == wanted) return ScriptObjectMatch{output, *row};
  }
  return std::nullopt;
}

}  // namespace project
