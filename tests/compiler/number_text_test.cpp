// Numbers as the compiler writes and reads them: DPT 9 words, group addresses,
// constants.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <optional>

#include "ostrel/Compiler/NumberText.h"

namespace compiler {
namespace {

// Values are counted in hundredths, with an exponent in bits 11 to 14. For 21.5: 2150 exceeds
// 2047, so it is halved once to 1075, and 1 * 2048 + 1075 = 3123. 0.01 encodes to 0. 671088 is the
// largest accepted value; anything above it, and any negative value, gives nullopt.
TEST(EncodeDpt9, GivesTheKnxTwoOctetFloat) {
  const std::vector<std::pair<float, std::optional<std::uint16_t>>> cases = {
      {0.0f, 0},
      {20.48f, 2047},
      {100.0f, 7394},
      {21.5f, 3123},
      {0.29f, 28},
      {0.01f, 0},
      {670760.96f, 32766},
      {671088.0f, 32767},
      {671089.0f, std::nullopt},
      {2000000.0f, std::nullopt},
      {-1.0f, std::nullopt},
  };
  for (const auto& [value, word] : cases) EXPECT_EQ(EncodeDpt9(value), word) << value;
}

// The three parts pack as 5, 3 and 8 bits: 1/2/3 gives 1 * 2048 + 2 * 256 + 3 = 2563, and 31/7/255
// fills the word as 65535. A part beyond its width, a missing part or an oversized number gives
// nullopt.
TEST(GroupAddressWord, PacksThreePartsAndRefusesThemOutOfRange) {
  const std::vector<std::pair<std::string, std::optional<std::uint16_t>>> cases = {
      {"1/2/3", 2563},
      {"0/0/0", 0},
      {"31/7/255", 65535},
      {"32/0/0", std::nullopt},
      {"0/8/0", std::nullopt},
      {"0/0/256", std::nullopt},
      {"1/2/300", std::nullopt},
      {"1/2", std::nullopt},
      {"99999999999999/0/0", std::nullopt},
  };
  for (const auto& [text, word] : cases) EXPECT_EQ(GroupAddressWord(text), word) << text;
}

// NumberValue reads only numeric text and drops the fraction (2.75 gives 2). It wraps modulo 2^32
// into a signed 32-bit value, so 2^32 gives 0 and 2^31 gives INT32_MIN. A name or empty text gives
// nullopt. RealConstant refuses text beyond the float range instead of returning infinity.
TEST(NumberText, ConstantsKeepTwoDecimalsAndWrapLikeTheDevice) {
  const std::vector<std::pair<float, std::string>> formats = {
      {10.0f, "10.00"}, {2.5f, "2.50"}, {3.145f, "3.14"}, {16777217.0f, "16777216.00"}};
  for (const auto& [value, text] : formats) EXPECT_EQ(FormatConstant(value), text);

  const std::vector<std::pair<std::string, std::optional<std::int32_t>>> numbers = {
      {"10.00", 10},        {"2.75", 2},        {"-1.00", -1},        {"var1", std::nullopt},
      {"o3", std::nullopt}, {"", std::nullopt}, {"4294967296.00", 0}, {"2147483648.00", INT32_MIN},
  };
  for (const auto& [text, value] : numbers) EXPECT_EQ(NumberValue(text), value) << text;
  EXPECT_EQ(WrappedDecimal("4294967295"), -1);
  EXPECT_EQ(RealConstant("5."), 5.0f);
  EXPECT_EQ(RealConstant("1000000000000000000000000000000000000000.0"), std::nullopt);
}

// A German locale uses a comma as its decimal separator, so the results here must match the "C"
// locale ones: 21.50 still encodes to 3123, as 21.5 does above.
TEST(NumberText, IgnoresTheLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // The name is copied because the string returned by setlocale may be overwritten by the next
  // call.
  const std::string saved = previous ? previous : "C";
  // Skips when the locale is not installed. In that case setlocale has failed and nothing needs
  // restoring.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  EXPECT_EQ(FormatConstant(2.5f), "2.50");
  EXPECT_EQ(RealConstant("21.5"), 21.5f);
  EXPECT_EQ(Dpt9FromConstantText("21.50"), 3123);
  // Restores the saved locale so later tests are not affected. EXPECT failures do not return
  // early, so this line runs either way.
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace compiler
