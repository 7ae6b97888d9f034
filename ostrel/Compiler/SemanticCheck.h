// Checks of a parsed script that go beyond its syntax: every operand must be
// something the device instructions can carry.
#pragma once

#include <string>
#include <vector>

#include "ostrel/Compiler/SyntaxTree.h"

namespace compiler {

// Adds one error line per operand that the instruction set cannot carry: outputs or
// labels used as variables, switch and set orders without an output, set levels
// that are no constant 0..255, expressions that need a second temporary, and
// constants or group addresses out of range.
void CheckOperands(const Script& script, const std::vector<std::string>& labels,
                   std::vector<std::string>& errors);

}  // namespace compiler
