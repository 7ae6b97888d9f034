// The object rows of every channel type and the objects of the function blocks.
#include "ostrel/project/channel_object_layout.h"

#include <array>

namespace project {

namespace {

using enum ObjectRange;

// Sub-kind numbers of the channel-kind families, stored as RowFamilyLayout::subKind. The three
// input families all use kInputs, so their object numbers are kept apart by row: binary and dimmer
// inputs start at 0 and 40, and blind inputs start at 16.
constexpr std::uint8_t kOutputs = 1, kInputs = 2, kBlinds = 3, kFanCoils = 4;
constexpr std::uint8_t kScript = 0;  // script rows carry no type-change flags

// Every channel's three script objects: one bit, one byte, two bytes.
#define SCRIPT_ROWS(first, step)                                                       \
  {first, step, OneBit, false, kScript}, {first + 1, step, OneByte, false, kScript}, { \
    first + 2, step, TwoByte, false, kScript                                           \
  }

// Binary output c owns objects 2c and 2c+1 and script objects 34+3c to 36+3c. For example, c = 3
// gives 6, 7 and 43 to 45. The numbers 0..31 and 34 onward leave 32 free for kOutputEnableObject,
// which has the same sub-kind.
constexpr ObjectRowSpec kBinaryOutputRows[] = {
    {0, 2, OneBit, true, 0xB7}, {1, 2, OneBit, true, 0x4F}, SCRIPT_ROWS(34, 3)};
// Blind pair p owns objects 4p to 4p+3, script objects 34+3p onward, and object 60+p. Numbers
// 0..31 leave 32 free for kBlindEnableObject, which has sub-kind 3.
constexpr ObjectRowSpec kBlindOutputRows[] = {
    {0, 4, OneBit, true, 0xB7},  {1, 4, OneBit, true, 0xB7}, {2, 4, OneByte, true, 0xB7},
    {3, 4, OneByte, true, 0x4F}, SCRIPT_ROWS(34, 3),         {60, 1, OneBit, true, 0x4F}};
// Fan coil f (0 or 1) owns objects 8f to 8f+7. For example, f = 1 gives 8..15 and script objects
// 19..21.
constexpr ObjectRowSpec kFanCoilRows[] = {
    {0, 8, OneBit, true, 0xB7},  {1, 8, OneBit, true, 0x4F},  {2, 8, OneBit, true, 0xB7},
    {3, 8, OneBit, true, 0x4F},  {4, 8, OneBit, true, 0xB7},  {5, 8, OneBit, true, 0x4F},
    {6, 8, OneByte, true, 0xB7}, {7, 8, OneByte, true, 0x4F}, SCRIPT_ROWS(16, 3)};
// Valve c uses kValveKind with sub-kind 0 and owns objects 2c and 2c+1. Its script objects start
// at 100+3c.
constexpr ObjectRowSpec kValveRows[] = {
    {0, 2, OneByte, true, 0xFF}, {1, 2, OneBit, true, 0x4F}, SCRIPT_ROWS(100, 3)};
// Binary input i owns object i and script objects 56+3i to 58+3i.
constexpr ObjectRowSpec kBinaryInputRows[] = {{0, 1, OneBit, true, 0xF7}, SCRIPT_ROWS(56, 3)};
// A dimmer input shares object i and the script numbers with a binary input, since an input has
// only one type at a time. It adds the four-bit object 40+i.
constexpr ObjectRowSpec kDimmerInputRows[] = {
    {0, 1, OneBit, true, 0xF7}, {40, 1, FourBit, true, 0xC4}, SCRIPT_ROWS(56, 3)};
// Blind-input pair q owns objects 16+2q and 17+2q. For example, q = 7 gives 30 and 31, with script
// objects from 104+3q.
constexpr ObjectRowSpec kBlindInputRows[] = {
    {16, 2, OneBit, true, 0xC4}, {17, 2, OneBit, true, 0xC4}, SCRIPT_ROWS(104, 3)};

#undef SCRIPT_ROWS

// In RowFamily order.
constexpr std::array<RowFamilyLayout, kRowFamilyCount> kRowFamilies{{
    {RowFamily::BinaryOutput, kChannelKind, kOutputs, 16, kBinaryOutputRows},
    {RowFamily::BlindOutput, kChannelKind, kBlinds, 8, kBlindOutputRows},
    {RowFamily::FanCoil, kChannelKind, kFanCoils, 2, kFanCoilRows},
    {RowFamily::Valve, kValveKind, 0, 16, kValveRows},
    {RowFamily::BinaryInput, kChannelKind, kInputs, 16, kBinaryInputRows},
    {RowFamily::DimmerInput, kChannelKind, kInputs, 16, kDimmerInputRows},
    {RowFamily::BlindInput, kChannelKind, kInputs, 8, kBlindInputRows},
}};

// Which IO of which block type maps its combo's items to objects, and how:
// item k selects size firstSize + k for k below `objectItems`; the rest of the
// list are constants and variables. A PWM timer's first input starts at "Byte".
enum class TimerVariant : std::uint8_t { Any, Pwm, NotPwm };
// One entry per block type, IO and timer variant, saying which object each combo item selects.
struct BlockIoRule {
  FunctionBlockType type;
  BlockIo io;
  TimerVariant timer;
  // The size of item 0 inside the IO's slot of three numbers (0 one bit, 1 one byte, 2 two bytes).
  std::uint8_t firstSize;
  // How many leading combo items select objects; later items map to nothing.
  std::uint8_t objectItems;
  std::uint8_t flags;
};

// FunctionBlockIoObject takes the first entry whose type, IO and timer variant match, so each
// timer Input1 hits exactly one of its two rows. No entry exists for None, so a block without type
// maps to nothing.
constexpr BlockIoRule kBlockIoRules[] = {
    {FunctionBlockType::Logic, BlockIo::Input1, TimerVariant::Any, 0, 3, 0xF7},
    {FunctionBlockType::Logic, BlockIo::Input2, TimerVariant::Any, 0, 3, 0xF7},
    {FunctionBlockType::Logic, BlockIo::Output, TimerVariant::Any, 0, 3, 0x4F},
    {FunctionBlockType::Timer, BlockIo::Input1, TimerVariant::NotPwm, 0, 3, 0xF7},
    {FunctionBlockType::Timer, BlockIo::Input1, TimerVariant::Pwm, 1, 2, 0xF7},
    {FunctionBlockType::Timer, BlockIo::Input2, TimerVariant::Any, 1, 2, 0xFF},
    {FunctionBlockType::Timer, BlockIo::Output, TimerVariant::Any, 0, 3, 0x4F},
    {FunctionBlockType::Counter, BlockIo::Input1, TimerVariant::Any, 0, 3, 0xF7},
    {FunctionBlockType::Counter, BlockIo::Input2, TimerVariant::Any, 0, 1, 0xF7},
    {FunctionBlockType::Counter, BlockIo::CounterLimit, TimerVariant::Any, 1, 2, 0xFF},
    {FunctionBlockType::Counter, BlockIo::Output, TimerVariant::Any, 0, 3, 0x4F},
};

// Pwm matches only kTimerPwmKind, while NotPwm matches every other kind. Non-timer rules are all
// Any, so their timerKind is ignored.
bool TimerMatches(TimerVariant variant, int timerKind) {
  const bool pwm = timerKind == kTimerPwmKind;
  return variant == TimerVariant::Any || (variant == TimerVariant::Pwm) == pwm;
}

// CounterLimit shares slot 1 with Input2. A counter's input 2 then takes offset 3 (firstSize 0,
// one item), and its limit takes offsets 4 and 5 (firstSize 1, two items), so the two never meet.
int IoSlot(BlockIo io) {
  switch (io) {
    case BlockIo::Input1:
      return 0;
    case BlockIo::Input2:
    case BlockIo::CounterLimit:
      return 1;
    case BlockIo::Output:
      return 2;
  }
  // Reached only for a value outside the four enumerators.
  return 0;
}

}  // namespace

// Indexes the table by the enum's value. This relies on kRowFamilies listing the families in
// RowFamily order.
const RowFamilyLayout& LayoutOf(RowFamily family) {
  return kRowFamilies[static_cast<std::size_t>(family)];
}

// Folds a channel to the index of its family. For example, output 5 as blinds gives pair 2, output
// 9 as fan coil gives f = 1, and channel 21 as blind input gives input 5, which is pair 2. A type
// the channel's half does not own gives nothing, such as Dimmer on an output, Fancoil on an input,
// or None.
std::optional<RowFamilyPlace> RowFamilyOf(int channel, ChannelType type) {
  if (IsOutputChannel(channel)) {
    switch (type) {
      case ChannelType::Binary:
        return RowFamilyPlace{RowFamily::BinaryOutput, channel};
      case ChannelType::Blinds:
        return RowFamilyPlace{RowFamily::BlindOutput, channel / 2};
      case ChannelType::Fancoil:
        // Outputs 0..7 give fan coil 0 and outputs 8..15 give fan coil 1.
        return RowFamilyPlace{RowFamily::FanCoil, channel / 8};
      case ChannelType::ThermValve:
        return RowFamilyPlace{RowFamily::Valve, channel};
      default:
        return std::nullopt;
    }
  }
  if (IsInputChannel(channel)) {
    // Input numbering starts at 0 on channel 16.
    const int input = channel - kOutputChannels;
    switch (type) {
      case ChannelType::Binary:
        return RowFamilyPlace{RowFamily::BinaryInput, input};
      case ChannelType::Blinds:
        return RowFamilyPlace{RowFamily::BlindInput, input / 2};
      case ChannelType::Dimmer:
        return RowFamilyPlace{RowFamily::DimmerInput, input};
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

// The row must lie inside the family's rows span, since it is indexed unchecked. For example,
// BinaryOutput with index 3 and row 2 gives number 34 + 3·3 = 43 and key (kChannelKind, 1, 43).
ObjectKey RowObjectKey(RowFamily family, int index, int row) {
  const RowFamilyLayout& layout = LayoutOf(family);
  const ObjectRowSpec& spec = layout.rows[static_cast<std::size_t>(row)];
  return {layout.kind, layout.subKind,
          static_cast<std::uint8_t>(spec.firstNumber + spec.numberStep * index)};
}

std::optional<BlockIoObject> FunctionBlockIoObject(FunctionBlockType type, BlockIo io,
                                                   int itemIndex, int timerKind) {
  for (const BlockIoRule& rule : kBlockIoRules) {
    if (rule.type != type || rule.io != io || !TimerMatches(rule.timer, timerKind)) continue;
    // The first matching rule decides, so an item past objectItems, such as a constant or a
    // variable, returns nothing without trying later rules.
    if (itemIndex < 0 || itemIndex >= rule.objectItems) return std::nullopt;
    // The offset is 3·slot + size. For example, a PWM timer's Input1 item 0 gives 0 + 1 + 0 = 1
    // (one byte), and a counter limit item 1 gives 3 + 1 + 1 = 5 (two bytes).
    const int offset = 3 * IoSlot(io) + rule.firstSize + itemIndex;
    return BlockIoObject{static_cast<std::uint8_t>(offset), FunctionBlockObjectRange(offset),
                         rule.flags};
  }
  return std::nullopt;
}

// The offset modulo 3 is the size inside its slot. For example, offset 7 gives 1, which is
// OneByte.
ObjectRange FunctionBlockObjectRange(int offset) {
  constexpr ObjectRange kBySize[] = {OneBit, OneByte, TwoByte};
  return kBySize[offset % 3];
}

// The function group becomes the sub-kind, and the number is 9·block + offset. For example, block
// 2 with offset 7 gives 25.
ObjectKey FunctionBlockObjectKey(int group, int block, int offset) {
  return {kFunctionBlockKind, static_cast<std::uint8_t>(group),
          static_cast<std::uint8_t>(kNumbersPerBlock * block + offset)};
}

}  // namespace project
