// The scripts of the advanced-mode assistant's five functions: the header
// lines, then the script editor's wizard script of the same function written
// with the English keywords and the assistant's own values.
#pragma once

#include <string>
#include <vector>

namespace project {

inline constexpr int kAdvancedFunctionCount = 5;

// The texts of one wizard group, as its controls hold them.
struct AdvancedFunctionTexts {
  std::vector<std::string> outputs;  // the output combos, in the group's order
  std::vector<std::string> values;   // the parameter edits, in the group's order
  std::string objectName;            // the object's name, already an identifier
};

// The script of function `number` (1..5), one entry per memo line; the texts
// are spliced in as they stand. The counts of outputs and values are those of
// the function's wizard group; missing texts count as empty.
std::vector<std::string> AdvancedFunctionScript(int number, const AdvancedFunctionTexts& texts);

}  // namespace project
