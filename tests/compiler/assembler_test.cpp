// Numeric code to the words of a compiled script: encodings, jump targets and the
// 64-word limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "compiler_test_support.h"
#include "ostrel/Compiler/CodeGenerator.h"

namespace compiler {
namespace {

using testing::ParseNumericCode;
using Words = std::vector<std::vector<std::uint8_t>>;

// Splits the first count four-byte words of the compiled code into vectors for comparison; the
// code must hold at least 4 * count bytes.
Words WordsOf(const CompiledScript& code, std::size_t count) {
  Words words;
  for (std::size_t w = 0; w < count; ++w) {
    words.push_back({code[4 * w], code[4 * w + 1], code[4 * w + 2], code[4 * w + 3]});
  }
  return words;
}

// Lines of numeric code in the helper's text form, and the words expected at the start of the
// compiled script.
struct AssemblyCase {
  std::vector<std::string> lines;
  Words words;
};

// Each case must assemble with no oversize and no fault into exactly the listed words. For
// example, "var12:31:-1:255" gives 0x0B, 0x1F, 0xFF, 0xFF. "var11:53:0:300.00" puts 300 as 0x01
// then 0x2C. "65541.00" keeps only its low 16 bits, 0x00 0x05. A compare adds a second word whose
// last byte is the word index after its statement.
TEST(Assembler, EncodesEveryLineFormIntoItsWord) {
  const std::vector<AssemblyCase> cases = {
      {{"var1:31:0:5"}, {{0x00, 0x1F, 0x00, 0x05}}},
      {{"var12:31:-1:255"}, {{0x0B, 0x1F, 0xFF, 0xFF}}},
      {{"var3:30:0:var12"}, {{0x02, 0x1E, 0x00, 0x0B}}},
      {{"0:36:0:o10"}, {{0x02, 0x04, 0x02, 0x01}}},
      {{"0:38:0:o1"}, {{0x01, 0x04, 0x02, 0x08}}},
      {{"0:36:0:var3"}, {{0x00, 0x24, 0x02, 0x02}}},
      {{"0:38:0:var3"}, {{0x00, 0x26, 0x02, 0x02}}},
      {{"o3:41:0:100"}, {{0x01, 0x04, 0x05, 0x64}}},
      {{"o16:41:0:7"}, {{0x02, 0x04, 0x07, 0x07}}},
      {{"0:44:0:var2"}, {{0x00, 0x2C, 0x00, 0x01}}},
      {{"0:45:1:44"}, {{0x00, 0xC8, 0x01, 0x2C}}},
      {{"0:35:0:7"}, {{0x00, 0x23, 0x00, 0x07}}},
      {{"var11:46:var3:var4"}, {{0x0A, 0x2E, 0x02, 0x03}}},
      {{"var11:52:var11:var2"}, {{0x0A, 0x34, 0x0A, 0x01}}},
      {{"var11:47:0:5.00"}, {{0x0A, 0x2F, 0x00, 0x05}}},
      {{"var11:53:0:300.00"}, {{0x0A, 0x35, 0x01, 0x2C}}},
      {{"var11:59:0:65541.00"}, {{0x0A, 0x3B, 0x00, 0x05}}},
      {{"2:43:10:3", "3:43:12:51"}, {{0x02, 0x2B, 0x0A, 0x03}, {0x03, 0x2B, 0x0C, 0x33}}},
      // Variable telegrams alternate address and value words over the whole script.
      {{"0:42:10:3", "3:42:0:var4", "2:42:0:5", "1:42:0:var1"},
       {{0x00, 0x2A, 0x0A, 0x03},
        {0x03, 0x2A, 0x00, 0x03},
        {0x02, 0x2A, 0x00, 0x05},
        {0x01, 0x2A, 0x00, 0x00}}},
      {{"var11:30:0:var1", "var11:61:0:2.00", "var2:31:0:1", "endif", "0:36:0:o1"},
       {{0x0A, 0x1E, 0x00, 0x00},
        {0x0A, 0x3D, 0x00, 0x02},
        {0x00, 0x3D, 0x00, 0x04},
        {0x01, 0x1F, 0x00, 0x01},
        {0x01, 0x04, 0x02, 0x00}}},
      {{"var11:30:0:var1", "var11:60:0:var2", "endif"},
       {{0x0A, 0x1E, 0x00, 0x00}, {0x0A, 0x3C, 0x00, 0x01}, {0x00, 0x3C, 0x00, 0x03}}},
      // Nested ifs jump to the same word, the one after the inner statement.
      {{"var11:30:0:var1", "var11:61:0:1.00", "var11:30:0:var2", "var11:69:0:2.00", "0:36:0:o1",
        "endif", "endif"},
       {{0x0A, 0x1E, 0x00, 0x00},
        {0x0A, 0x3D, 0x00, 0x01},
        {0x00, 0x3D, 0x00, 0x07},
        {0x0A, 0x1E, 0x00, 0x01},
        {0x0A, 0x45, 0x00, 0x02},
        {0x00, 0x45, 0x00, 0x07},
        {0x01, 0x04, 0x02, 0x00}}},
  };
  // Parses each case's text lines through the shared helper before assembling, so a bad case shows
  // its lines in the failure message.
  for (const auto& c : cases) {
    const AssembledScript assembled = AssembleNumericCode(ParseNumericCode(c.lines));
    EXPECT_FALSE(assembled.oversize);
    EXPECT_EQ(assembled.fault, "") << testing::Lines(c.lines);
    EXPECT_EQ(WordsOf(assembled.code, c.words.size()), c.words) << testing::Lines(c.lines);
    // Every byte after the expected words must be 0xFF, the fill of unused words.
    for (std::size_t b = 4 * c.words.size(); b < assembled.code.size(); ++b) {
      ASSERT_EQ(assembled.code[b], 0xFF) << "byte " << b << " of " << testing::Lines(c.lines);
    }
  }
}

// The script holds 64 words. 64 assignments fit, and so do 64 plus two endif markers, which add no
// word, but 65 do not. A compare takes two words, so after 63 assignments it overflows, while
// after 62 it fills exactly 64.
TEST(Assembler, KeepsAtMostSixtyFourWords) {
  const auto assignments = [](int count) {
    return std::vector<std::string>(static_cast<std::size_t>(count), "var1:31:0:1");
  };
  struct LimitCase {
    std::vector<std::string> lines;
    bool oversize;
  };
  auto exactWithMarkers = assignments(64);
  exactWithMarkers.insert(exactWithMarkers.end(), {"endif", "endif"});
  auto compareAtTheEnd = assignments(63);
  compareAtTheEnd.insert(compareAtTheEnd.end(), {"var11:61:0:1", "endif"});
  auto compareBeforeTheEnd = assignments(62);
  compareBeforeTheEnd.insert(compareBeforeTheEnd.end(), {"var11:61:0:1", "endif"});
  const std::vector<LimitCase> cases = {
      {assignments(64), false}, {exactWithMarkers, false},    {assignments(65), true},
      {compareAtTheEnd, true},  {compareBeforeTheEnd, false},
  };
  for (const auto& c : cases) {
    const AssembledScript assembled = AssembleNumericCode(ParseNumericCode(c.lines));
    EXPECT_EQ(assembled.oversize, c.oversize) << c.lines.size() << " lines";
    EXPECT_EQ(assembled.fault, "");
    // Whatever happens, the first 64 words are kept.
    EXPECT_EQ(WordsOf(assembled.code, 1), (Words{{0x00, 0x1F, 0x00, 0x01}}));
  }
  // Even when oversize, word 64 is the first word of the compare. The words that fit are kept and
  // only the overflow is dropped.
  const AssembledScript lastCompare = AssembleNumericCode(ParseNumericCode(compareAtTheEnd));
  EXPECT_EQ(WordsOf(lastCompare.code, 64).back(),
            (std::vector<std::uint8_t>{0x0A, 0x3D, 0x00, 0x01}));
}

// Each line alone must set a non-empty fault. The lines are opcodes with no encoding, o17 past
// o16, var13 past var12, malformed names, and a text that is not four fields, which the helper
// turns into a jump to an unknown label.
TEST(Assembler, RefusesLinesItCannotEncode) {
  const std::vector<std::string> cases = {"0:37:0:5", "0:39:0:5",     "o1:40:0:5",   "0:32:0:0",
                                          "0:99:0:0", "var13:31:0:1", "v:30:0:var1", "0:36:0:o17",
                                          "0:36:0:o", "x:41:0:1",     "unresolved"};
  for (const auto& line : cases) {
    const AssembledScript assembled = AssembleNumericCode(ParseNumericCode({line}));
    EXPECT_NE(assembled.fault, "") << line;
  }
}

}  // namespace
}  // namespace compiler
