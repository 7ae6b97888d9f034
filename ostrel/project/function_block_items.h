// The item lists of a function block's combos: the fixed lists its combos are
// built with, and the input lists that follow the block's type and, for a
// timer, its kind. The item index of a list is what the function-block grid
// of the blob holds. And the values of each of a block's IOs.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/parameter_controls.h"

namespace project {

inline constexpr std::string_view kBlockTypeItems[] = {"<NA>", "Logic", "Timer", "Counter"};
// A logic block's inputs: an object by size, a group constant or a variable.
inline constexpr std::string_view kLogicInputItems[] = {
    "Bit", "Byte", "2 Bytes", "Ct 1", "Ct 2", "Ct 3", "Var 1", "Var 2", "Var 3", "Var 4"};
// Every block's output, and the first input of a standard timer and of a counter.
inline constexpr std::string_view kObjectOrVariableItems[] = {"Bit",   "Byte",  "2 Bytes", "Var 1",
                                                              "Var 2", "Var 3", "Var 4"};
inline constexpr std::string_view kPwmInput1Items[] = {"Byte",  "2 Bytes", "Var 1",
                                                       "Var 2", "Var 3",   "Var 4"};
inline constexpr std::string_view kTimerInput2Items[] = {
    "Byte", "2 Bytes", "Ct 1", "Ct 2", "Ct 3", "Var 1", "Var 2", "Var 3", "Var 4"};
inline constexpr std::string_view kCounterInput2Items[] = {"Bit"};
inline constexpr std::string_view kOperationItems[] = {
    "AND", "OR", "XOR", "NAND", "NOR", "NXOR", "=", "!=", ">", ">=", "<", "<=", "+", "-", "x", "/"};
inline constexpr std::string_view kCounterModeItems[] = {
    "Inc. with rising edge", "Inc. with falling edge", "Inc. with 1", "Inc. with 0"};
inline constexpr std::string_view kTimerKindItems[] = {"Timer limit", "Timer PWM", "Timer Cycle"};
inline constexpr std::string_view kTwoByteFormatItems[] = {"2 BYTES", "DPT9002"};
inline constexpr std::string_view kTelegramItems[] = {"On change", "Only with read"};
inline constexpr std::string_view kCounterLimitItems[] = {
    "E2_BYTE", "E2_2BYTES", "CT_1", "CT_2", "CT_3", "VAR_1", "VAR_2", "VAR_3", "VAR_4"};

// The block type a type combo's item names; nothing for no item or one past the list.
std::optional<FunctionBlockType> BlockTypeOfItem(int item);

// The list input 1 or input 2 takes on a block of `type` (`timerKind`: the
// timer-kind combo's item); empty for a block without type and any other IO.
std::span<const std::string_view> BlockInputItems(FunctionBlockType type, BlockIo io,
                                                  int timerKind);

// A block's inputs and output, each with its combo's item and its typed name, by BlockIo.
struct BlockIoValues {
  BlockIo io;
  WindowValue combo;
  WindowValue name;
};
inline constexpr BlockIoValues kBlockIoValues[] = {
    {BlockIo::Input1, WindowValue::BlockInput1, WindowValue::BlockInput1Name},
    {BlockIo::Input2, WindowValue::BlockInput2, WindowValue::BlockInput2Name},
    {BlockIo::CounterLimit, WindowValue::BlockCounterLimit, WindowValue::BlockCounterLimitName},
    {BlockIo::Output, WindowValue::BlockOutput, WindowValue::BlockOutputName},
};

}  // namespace project
