// The four codes a function block is programmed with in its function group's
// module page: what its inputs read, its operation and what its output
// writes, from the items chosen in the block's combos.
#pragma once

#include <cstdint>
#include <span>

#include "ostrel/project/parameter_controls.h"

namespace project {

inline constexpr int kBlockCodes = 4;  // input 1, input 2, operation, output

// Codes 9b + 3 x io + size name the block's own objects, 27..29 the group's
// constants and 31..34 the variables. A combo whose item lies outside every
// range its block type reads leaves that code as it was.
void WriteFunctionBlockCodes(std::span<std::uint8_t, kBlockCodes> codes, int group, int block,
                             const ParameterControls& controls);

}  // namespace project
