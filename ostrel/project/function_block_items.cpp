// The input lists of a function block by its type and timer kind.
#include "ostrel/project/function_block_items.h"

namespace project {

// The item index is cast straight to the enum, so item 1 gives the enum value 1; -1 for a combo
// without a selection, or any index from 4 on, gives nothing.
std::optional<FunctionBlockType> BlockTypeOfItem(int item) {
  if (item < 0 || item >= static_cast<int>(std::size(kBlockTypeItems))) return std::nullopt;
  return static_cast<FunctionBlockType>(item);
}

std::span<const std::string_view> BlockInputItems(FunctionBlockType type, BlockIo io,
                                                  int timerKind) {
  const bool first = io == BlockIo::Input1;
  // Only the two inputs have lists that follow the type, so CounterLimit and Output get an empty
  // span here.
  if (!first && io != BlockIo::Input2) return {};
  switch (type) {
    case FunctionBlockType::Logic:
      return kLogicInputItems;
    case FunctionBlockType::Timer:
      if (!first) return kTimerInput2Items;
      // A PWM timer's first input list starts at "Byte" and has no "Bit" item.
      if (timerKind == kTimerPwmKind) return kPwmInput1Items;
      return kObjectOrVariableItems;
    case FunctionBlockType::Counter:
      if (first) return kObjectOrVariableItems;
      return kCounterInput2Items;
    case FunctionBlockType::None:
      break;
  }
  return {};
}

}  // namespace project
