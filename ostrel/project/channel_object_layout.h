// The communication objects each channel type and each function block owns:
// per object row of a channel panel its key, size range and, for the rows a
// type change creates, the flags. One table drives the window's rows, the type
// change, the renames of the Save and the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ostrel/project/channel_type.h"
#include "ostrel/project/object_key.h"
#include "ostrel/project/object_range.h"

namespace project {

// The families of object rows, one per channel type that owns objects.
enum class RowFamily : std::uint8_t {
  BinaryOutput,  // output c
  BlindOutput,   // blind pair p = c / 2
  FanCoil,       // fan coil f = c / 8
  Valve,         // output c
  BinaryInput,   // input i = c - 16
  DimmerInput,   // input i
  BlindInput,    // blind-input pair q = i / 2
};
inline constexpr int kRowFamilyCount = 7;

// One row: its object is (kind, sub-kind, firstNumber + numberStep x index).
// A created row is made by the type change with `flags`; a script row is left
// unticked and made one by one from its row.
struct ObjectRowSpec {
  std::uint8_t firstNumber;
  std::uint8_t numberStep;
  ObjectRange range;
  bool created;
  std::uint8_t flags;  // 0 for script rows
};

struct RowFamilyLayout {
  RowFamily family;
  std::uint8_t kind;
  std::uint8_t subKind;
  std::uint8_t channels;  // indexes 0..channels-1
  std::span<const ObjectRowSpec> rows;
};

const RowFamilyLayout& LayoutOf(RowFamily family);

// Where a channel's rows are for `type`, or nothing for a type without rows
// (none) or one the channel does not offer.
struct RowFamilyPlace {
  RowFamily family;
  int index;
  friend bool operator==(const RowFamilyPlace&, const RowFamilyPlace&) = default;
};
std::optional<RowFamilyPlace> RowFamilyOf(int channel, ChannelType type);

// The object of a row, for index and row inside the family's table.
ObjectKey RowObjectKey(RowFamily family, int index, int row);

// The two objects that belong to no channel, ticked from the general parameters.
struct LoneObject {
  ObjectKey key;
  ObjectRange range;
  std::uint8_t flags;
};
inline constexpr LoneObject kOutputEnableObject{{kChannelKind, 1, 32}, ObjectRange::OneBit, 0xFF};
inline constexpr LoneObject kBlindEnableObject{{kChannelKind, 3, 32}, ObjectRange::OneBit, 0xFF};

// Function blocks: kind 152, sub-kind = function group g, number 9b + 3 x io +
// size for block b, io 0 input 1, 1 input 2 or counter limit, 2 output, size 0
// one bit, 1 one byte, 2 two bytes.
enum class FunctionBlockType : std::uint8_t { None, Logic, Timer, Counter };  // type combo's item
enum class BlockIo : std::uint8_t { Input1, Input2, CounterLimit, Output };
inline constexpr int kFunctionGroups = 3;
inline constexpr int kBlocksPerGroup = 3;
inline constexpr int kNumbersPerBlock = 9;
inline constexpr int kTimerPwmKind = 1;  // item of the timer-kind combo

struct BlockIoObject {
  std::uint8_t offset;  // 3 x io + size, within the block's nine numbers
  ObjectRange range;
  std::uint8_t flags;
};

// The object the item `itemIndex` of an IO's combo selects on a block of
// `type` (`timerKind`: the timer-kind combo's item); nothing for a constant, a
// variable, no item or a block without type. A counter's input 2 has one item,
// its one-bit object.
std::optional<BlockIoObject> FunctionBlockIoObject(FunctionBlockType type, BlockIo io,
                                                   int itemIndex, int timerKind);

// The range of a block's number by its size: 0, 1, 3 repeating.
ObjectRange FunctionBlockObjectRange(int offset);
ObjectKey FunctionBlockObjectKey(int group, int block, int offset);

}  // namespace project
