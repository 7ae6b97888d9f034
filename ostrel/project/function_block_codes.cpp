// The function-block code table: for each block type the combo each code is
// read from and the item ranges that map onto codes.
#include "ostrel/project/function_block_codes.h"

#include <array>
#include <optional>

#include "ostrel/project/channel_object_layout.h"

namespace project {

namespace {

// Items first..last give code (own ? 9b : 0) + add + item.
struct CodeRange {
  // first and last are both inclusive item bounds.
  int first;
  int last;
  bool own;  // the block's own objects, nine numbers per block
  // The range's base code, added to the item index itself.
  int add;
};

// One code: the block combo whose item it reads; no combo leaves it as it is.
struct CodeRule {
  // With no combo the rule has no ranges either, and the code byte keeps whatever it held before.
  std::optional<WindowValue> combo;
  std::span<const CodeRange> ranges;
};

using V = WindowValue;

// For block 2 with this rule, item 1 gives kNumbersPerBlock * 2 + 1, item 4 gives 24 + 4 = 28, and
// item 7 gives 25 + 7 = 32.
constexpr CodeRange kLogicInput1[] = {{0, 2, true, 0}, {3, 5, false, 24}, {6, 10, false, 25}};
constexpr CodeRange kLogicInput2[] = {{0, 2, true, 3}, {3, 5, false, 24}, {6, 10, false, 25}};
// An operator's code is its item index, 0..15.
constexpr CodeRange kOperator[] = {{0, 15, false, 0}};
// Item 3 gives 31 and item 227 gives 255, so the top item still fits in a byte.
constexpr CodeRange kOutput[] = {{0, 2, true, 6}, {3, 227, false, 28}};
constexpr CodeRange kTimedInput1[] = {{0, 2, true, 0}, {3, 6, false, 28}};
constexpr CodeRange kPwmInput1[] = {{0, 1, true, 1}, {2, 5, false, 29}};
// Items 0..1 give kNumbersPerBlock * block + 4 + item, the same base as logic input 2 uses for its
// own objects.
constexpr CodeRange kTimerInput2[] = {{0, 1, true, 4}, {2, 4, false, 25}, {5, 9, false, 26}};
constexpr CodeRange kCounterLimit[] = {{0, 1, true, 4}, {2, 4, false, 25}, {5, 8, false, 26}};
// "Timer limit" 20, "Timer PWM" 21, "Timer Cycle" 22.
constexpr CodeRange kTimerOperation[] = {{0, 235, false, 20}};
// Counter modes 0..3 give codes 30..33.
constexpr CodeRange kCounterOperation[] = {{0, 3, false, 30}};

// The rule for codes a row leaves as they are.
constexpr CodeRule kUnchanged{std::nullopt, {}};
constexpr CodeRule kOutputRule{V::BlockOutput, kOutput};

// Timer kinds differ in which codes they rewrite, so a row is chosen by (type, timer class).
enum class TimerClass : std::uint8_t { NotTimer, Standard, Pwm, Other };

struct BlockCodeRow {
  FunctionBlockType type;
  TimerClass timer;
  std::array<CodeRule, kBlockCodes> codes;
};

// Each (type, timer class) pair has exactly one row here. An Other timer rewrites only code 2, and
// a type with no row, such as a Timer whose class has no match, changes no code.
constexpr BlockCodeRow kRows[] = {
    {FunctionBlockType::Logic,
     TimerClass::NotTimer,
     {{{V::BlockInput1, kLogicInput1},
       {V::BlockInput2, kLogicInput2},
       {V::BlockOperation, kOperator},
       kOutputRule}}},
    {FunctionBlockType::Timer,
     TimerClass::Standard,
     {{{V::BlockInput1, kTimedInput1},
       {V::BlockInput2, kTimerInput2},
       {V::BlockTimerKind, kTimerOperation},
       kOutputRule}}},
    {FunctionBlockType::Timer,
     TimerClass::Pwm,
     {{{V::BlockInput1, kPwmInput1},
       {V::BlockInput2, kTimerInput2},
       {V::BlockTimerKind, kTimerOperation},
       kOutputRule}}},
    {FunctionBlockType::Timer,
     TimerClass::Other,
     {{kUnchanged, kUnchanged, {V::BlockTimerKind, kTimerOperation}, kUnchanged}}},
    {FunctionBlockType::Counter,
     TimerClass::NotTimer,
     {{{V::BlockInput1, kTimedInput1},
       {V::BlockCounterLimit, kCounterLimit},
       {V::BlockCounterMode, kCounterOperation},
       kOutputRule}}},
};

// Kind 0 or 2 is Standard, kTimerPwmKind is Pwm, and every other kind, including -1, is Other.
TimerClass TimerClassOf(FunctionBlockType type, int timerKind) {
  if (type != FunctionBlockType::Timer) return TimerClass::NotTimer;
  if (timerKind == kTimerPwmKind) return TimerClass::Pwm;
  if (timerKind == 0 || timerKind == 2) return TimerClass::Standard;
  return TimerClass::Other;
}

// The first range that holds the item decides the code. An item outside every range, such as 11
// for a logic input, gives nothing, and the caller keeps the code it had.
std::optional<std::uint8_t> CodeOf(const CodeRule& rule, int block, int item) {
  for (const CodeRange& range : rule.ranges)
    if (item >= range.first && item <= range.last)
      return static_cast<std::uint8_t>((range.own ? kNumbersPerBlock * block : 0) + range.add +
                                       item);
  return std::nullopt;
}

}  // namespace

void WriteFunctionBlockCodes(std::span<std::uint8_t, kBlockCodes> codes, int group, int block,
                             const ParameterControls& controls) {
  // The combos are looked up by block index across all groups, while the block's own codes use
  // `block` within its group.
  const int index = kBlocksPerGroup * group + block;
  const auto item = [&](WindowValue combo) { return controls.ItemIndex({combo, index}); };
  // Codes 0 and 1 first take the raw item's low byte; a row's rule overwrites them only when the
  // item falls in one of its ranges.
  codes[0] = static_cast<std::uint8_t>(item(V::BlockInput1) & 0xFF);
  codes[1] = static_cast<std::uint8_t>(item(V::BlockInput2) & 0xFF);
  const int typeItem = item(V::BlockType);
  // An unknown block type returns here, having set only codes 0 and 1.
  if (typeItem < 0 || typeItem > static_cast<int>(FunctionBlockType::Counter)) return;
  const auto type = static_cast<FunctionBlockType>(typeItem);
  // The timer kind is read for every block, but only a Timer uses it.
  const TimerClass timer = TimerClassOf(type, item(V::BlockTimerKind));
  for (const BlockCodeRow& row : kRows) {
    if (row.type != type || row.timer != timer) continue;
    for (std::size_t k = 0; k < codes.size(); ++k) {
      const CodeRule& rule = row.codes[k];
      if (!rule.combo) continue;
      // For example, a Logic block 1 whose input 1 has item 4 gets code 28 in codes[0].
      if (const auto code = CodeOf(rule, block, item(*rule.combo))) codes[k] = *code;
    }
  }
}

}  // namespace project
