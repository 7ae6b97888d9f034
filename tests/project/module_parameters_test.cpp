// The parameter bytes of each module type, from the window's controls: output
// modes, blind times, input bytes, valve blocks, the function-block codes and
// the function group's masks and constants, and the edits that are refused.
#include "ostrel/project/module_parameters.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/project/fake_parameter_controls.h"

using namespace project;

namespace {

using V = WindowValue;

struct Item {
  ControlId control;
  int item;
};
struct Text {
  ControlId control;
  std::string text;
};
struct Expected {
  std::size_t offset;
  std::uint8_t value;
};

// Channel-type combos are numbered 1..32 here and indexed from 0 in ControlId, so Combo(1) is
// index 0.
ControlId Combo(int n) { return {V::ChannelType, n - 1}; }
ControlId Block(WindowValue combo, int index) { return {combo, index}; }

// Controls that are not listed read as the FakeControls defaults: no selection (-1), the text "0"
// and unticked. The page starts all 0xFF, so an expected 0xFF means the byte was left alone, and
// only the listed offsets are checked.
struct ParameterCase {
  const char* name;
  ModuleSelection module;
  std::vector<Item> items;
  std::vector<Text> texts;
  std::vector<ControlId> ticked;
  // In the function-group rows a group covers three blocks, and block b's four codes start at 79 +
  // 4 × (b − 3 × group). Block 1 of group 0 is at 83, and block 5 of group 1 and block 8 of group
  // 2 are both at 87. Byte 91 sets bit k for block 3 × group + k's telegram (blocks 3 and 5 give
  // 0x05), and byte 160 holds the two-byte mask.
  std::vector<Expected> expected;
};

// Item 1 goes on all sixteen channel-type combos, because an output whose combo is at item 0 gives
// no mode bit.
std::vector<Item> AllOutputsBinary() {
  std::vector<Item> items;
  for (int n = 1; n <= 16; ++n) items.push_back({Combo(n), 1});
  return items;
}

// Takes both vectors by value and returns the first with the second appended.
std::vector<Item> With(std::vector<Item> items, std::vector<Item> more) {
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

// Mode bits run from the top of byte 248: outputs 1 and 3 give 0x80 | 0x20 = 0xA0, and on the
// second module outputs 9 and 16 give 0x81. The second blind module reads BlindTime 4..7 into
// 248..251 and skips index 3. Input bytes sit at 146 + index, and blind input modes every other
// byte (index 4 at 154, index 7 at 160). Valve index i keeps its sampling at 212 + i, its
// anti-calc at 220 + i and its time at 228 + i. Constants go high byte first from 247, so 300
// gives 0x01 0x2C.
const ParameterCase kCases[] = {
    {"OutputsOneAndThreeNormallyClosedGiveA0",
     {ModuleType::BinaryOutputs, 1},
     With(AllOutputsBinary(), {{ControlId{V::BinaryMode, 0}, 1}, {ControlId{V::BinaryMode, 2}, 1}}),
     {},
     {},
     {{248, 0xA0}}},
    {"UnconfiguredOutputGivesNoModeBit",
     {ModuleType::BinaryOutputs, 1},
     {{Combo(1), 1},
      {ControlId{V::BinaryMode, 0}, 1},
      {Combo(2), 0},
      {ControlId{V::BinaryMode, 1}, 1}},
     {},
     {},
     {{248, 0x80}}},
    {"SecondBinaryModuleReadsOutputsNineToSixteen",
     {ModuleType::BinaryOutputs, 2},
     With(AllOutputsBinary(),
          {{ControlId{V::BinaryMode, 8}, 1}, {ControlId{V::BinaryMode, 15}, 1}}),
     {},
     {},
     {{248, 0x81}}},
    {"BlindTimesOfPairsFiveToEight",
     {ModuleType::BlindOutputs, 2},
     {},
     {{ControlId{V::BlindTime, 3}, "99"},
      {ControlId{V::BlindTime, 4}, "10"},
      {ControlId{V::BlindTime, 5}, "20"},
      {ControlId{V::BlindTime, 6}, "30"},
      {ControlId{V::BlindTime, 7}, "255"}},
     {},
     {{248, 10}, {249, 20}, {250, 30}, {251, 255}, {252, 0xFF}}},
    {"DimmerResponseOneIncrementZeroGives11",
     {ModuleType::Inputs, 1, 0, kDimmerInputType},
     {{ControlId{V::DimmerResponse, 0}, 1},
      {ControlId{V::DimmerIncrement, 0}, 0},
      {ControlId{V::DimmerResponse, 7}, 2},
      {ControlId{V::DimmerIncrement, 7}, 3}},
     {{ControlId{V::LongPushTime}, "12"}, {ControlId{V::DigitalFilter}, "3"}},
     {},
     // Input 2 has no selection: its byte stays unset.
     {{146, 0x11}, {147, 0xFF}, {153, 0x24}, {154, 0xFF}, {248, 12}, {251, 3}, {253, 2}}},
    {"BinaryInputEdgesOfSecondModule",
     {ModuleType::Inputs, 2, 0, kBinaryInputType},
     {{ControlId{V::RisingEdge, 8}, 2}, {ControlId{V::FallingEdge, 8}, 1}},
     {},
     {},
     {{146, 0xFF}, {154, 0x21}, {248, 0}, {251, 0}, {253, 0}}},
    {"BlindInputModesEveryOtherByte",
     {ModuleType::Inputs, 2, 0, kBlindInputType},
     {{ControlId{V::BlindInputMode, 4}, 1}, {ControlId{V::BlindInputMode, 7}, 0}},
     {},
     {},
     {{154, 1}, {155, 0xFF}, {156, 0xFF}, {160, 0}, {253, 1}}},
    {"FirstValveModuleBlocks",
     {ModuleType::Valves, 1},
     {{ControlId{V::ValveSampling, 0}, 3}},
     {{ControlId{V::ValveTime, 0}, "45"}},
     {ControlId{V::ValveAntiCalc, 0}},
     {{211, 0xFF}, {212, 3}, {220, 1}, {221, 0}, {228, 45}, {236, 0xFF}}},
    {"SecondValveModuleBlocksLieEightBytesLater",
     {ModuleType::Valves, 2},
     {{ControlId{V::ValveSampling, 8}, 2}, {ControlId{V::ValveSampling, 15}, 1}},
     {{ControlId{V::ValveTime, 14}, "7"}, {ControlId{V::ValveTime, 15}, "8"}},
     {ControlId{V::ValveAntiCalc, 15}},
     {{219, 0xFF}, {220, 2}, {227, 1}, {228, 0}, {235, 1}, {242, 7}, {243, 8}}},
    {"LogicBlockOneCodes",
     {ModuleType::FunctionGroup, 7, 0},
     {{Block(V::BlockType, 1), 1},
      {Block(V::BlockInput1, 1), 1},
      {Block(V::BlockInput2, 1), 4},
      {Block(V::BlockOperation, 1), 2},
      {Block(V::BlockOutput, 1), 3}},
     {},
     {},
     {{83, 10}, {84, 28}, {85, 2}, {86, 31}}},
    {"TimerPwmBlockZeroCodes",
     {ModuleType::FunctionGroup, 7, 0},
     {{Block(V::BlockType, 0), 2},
      {Block(V::BlockTimerKind, 0), 1},
      {Block(V::BlockInput1, 0), 1},
      {Block(V::BlockInput2, 0), 6},
      {Block(V::BlockOutput, 0), 0}},
     {},
     {},
     {{79, 2}, {80, 32}, {81, 21}, {82, 6}}},
    {"TimerCycleBlockCodes",
     {ModuleType::FunctionGroup, 8, 1},
     {{Block(V::BlockType, 5), 2},
      {Block(V::BlockTimerKind, 5), 2},
      {Block(V::BlockInput1, 5), 4},
      {Block(V::BlockInput2, 5), 1},
      {Block(V::BlockOutput, 5), 2}},
     {},
     {},
     {{87, 32}, {88, 23}, {89, 22}, {90, 26}}},
    {"CounterBlockReadsItsLimitAsInputTwo",
     {ModuleType::FunctionGroup, 9, 2},
     {{Block(V::BlockType, 8), 3},
      {Block(V::BlockInput1, 8), 3},
      {Block(V::BlockInput2, 8), 0},
      {Block(V::BlockCounterLimit, 8), 1},
      {Block(V::BlockCounterMode, 8), 2},
      {Block(V::BlockOutput, 8), 4}},
     {},
     {},
     {{87, 31}, {88, 23}, {89, 32}, {90, 32}}},
    {"UnknownTimerKindSetsOnlyTheOperation",
     {ModuleType::FunctionGroup, 7, 0},
     {{Block(V::BlockType, 0), 2},
      {Block(V::BlockTimerKind, 0), 3},
      {Block(V::BlockInput1, 0), 0},
      {Block(V::BlockInput2, 0), 1},
      {Block(V::BlockOutput, 0), 1}},
     {},
     {},
     {{79, 0}, {80, 1}, {81, 23}, {82, 0xFF}}},
    {"BlockWithoutTypeKeepsItsItemIndexes",
     {ModuleType::FunctionGroup, 7, 0},
     {{Block(V::BlockType, 2), 0}, {Block(V::BlockInput1, 2), 2}, {Block(V::BlockOutput, 2), 2}},
     {},
     {},
     {{87, 2}, {88, 0xFF}, {89, 0xFF}, {90, 0xFF}}},
    {"ItemOutsideEveryRangeLeavesTheCode",
     {ModuleType::FunctionGroup, 7, 0},
     {{Block(V::BlockType, 0), 1}, {Block(V::BlockInput1, 0), 11}},
     {},
     {},
     {{79, 11}, {81, 0xFF}}},
    {"TelegramAndTwoByteMasksComposedFromZero",
     {ModuleType::FunctionGroup, 8, 1},
     {{Block(V::BlockTelegram, 3), 1},
      {Block(V::BlockTelegram, 5), 1},
      {Block(V::BlockType, 4), 1},
      {Block(V::BlockTwoByte, 4), 1},
      {Block(V::BlockType, 5), 2},
      {Block(V::BlockTwoByte, 5), 1}},
     {},
     {},
     {{91, 0x05}, {160, 0x02}}},
    {"ConstantsHighByteFirstOverTheHalf",
     {ModuleType::FunctionGroup, 8, 1},
     {},
     {{ControlId{V::Constant1, 1}, "300"},
      {ControlId{V::Constant2, 1}, "65535"},
      {ControlId{V::Constant3, 0}, "9"}},
     {},
     {{247, 0x01}, {248, 0x2C}, {249, 0xFF}, {250, 0xFF}, {251, 0}, {252, 0}, {91, 0}, {160, 0}}},
};

class ModuleParameterTest : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ModuleParameterTest, WritesTheModuleBytes) {
  const ParameterCase& c = GetParam();
  FakeControls controls;
  // Each listed control is stored under FakeControls::KeyOf, the same key the fake looks it up by.
  for (const Item& item : c.items) controls.items[FakeControls::KeyOf(item.control)] = item.item;
  for (const Text& text : c.texts) controls.texts[FakeControls::KeyOf(text.control)] = text.text;
  for (const ControlId& tick : c.ticked) controls.ticked.insert(FakeControls::KeyOf(tick));
  std::array<std::uint8_t, kImagePageSize> page;
  page.fill(0xFF);
  // WriteModuleParameters returns nothing when every edit is accepted, and a refusal otherwise.
  EXPECT_FALSE(WriteModuleParameters(page, c.module, controls));
  for (const Expected& e : c.expected) EXPECT_EQ(page[e.offset], e.value) << "byte " << e.offset;
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleParameterTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A module, one edit that must be refused and the exact text naming the field.
struct RefusalCase {
  ModuleSelection module;
  Text edit;
  const char* message;
};

TEST(ModuleParameterRefusalTest, RefusedEditIsNamedAndNothingFollows) {
  // Non-integers and values too large for their field are refused alike: "300" for a valve time
  // and "70000" for a constant, where the constants case accepts 65535. ValveTime 14 is named
  // "Output 15" and Constant3 of group 2 is named "Function group 3".
  const RefusalCase cases[] = {
      {{ModuleType::BlindOutputs, 1},
       {ControlId{V::BlindTime, 1}, "abc"},
       "Outputs 3-4, Blind Time (s): 'abc' is not a valid integer value"},
      {{ModuleType::Valves, 2},
       {ControlId{V::ValveTime, 14}, "300"},
       "Output 15, Valve time: '300' is not a valid integer value"},
      {{ModuleType::FunctionGroup, 9, 2},
       {ControlId{V::Constant3, 2}, "70000"},
       "Function group 3, Constant 3: '70000' is not a valid integer value"},
      {{ModuleType::Inputs, 1, 0, kBinaryInputType},
       {ControlId{V::DigitalFilter}, "1.5"},
       "Digital filter: '1.5' is not a valid integer value"},
  };
  for (const RefusalCase& c : cases) {
    // Fresh controls and a fresh page for each case, so only the one edit differs from the
    // defaults.
    FakeControls controls;
    controls.texts[FakeControls::KeyOf(c.edit.control)] = c.edit.text;
    std::array<std::uint8_t, kImagePageSize> page;
    page.fill(0xFF);
    const auto refusal = WriteModuleParameters(page, c.module, controls);
    ASSERT_TRUE(refusal) << c.message;
    // The message names the field by its place in the window and quotes the rejected text.
    EXPECT_EQ(RefusalMessage(*refusal), c.message);
  }
}

}  // namespace
