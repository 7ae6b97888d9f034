// Number reading and writing for the compiler's texts, with the classic rules only:
// to_chars/from_chars never look at the locale.
#include "ostrel/Compiler/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace compiler {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits at every delimiter and keeps empty pieces, so "1//2" gives "1", "" and "2", and a text
// without the delimiter gives one piece; GroupAddressWord therefore sees exactly the slashes that
// were typed.
std::vector<std::string_view> SplitAt(std::string_view text, char delimiter) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(delimiter, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A part of a group address: digits only, saturated so that any long run is simply
// out of range.
std::optional<std::uint32_t> AddressPart(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    // Once the value passes 100000 it stops growing, so it stays far below the uint32 limit, and
    // any longer digit run still ends above every part limit (31, 7, 255).
    value = value > 100000 ? value : value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

}  // namespace

// Fixed notation with precision 2 rounds to two decimals, 2.5f giving "2.50"; the largest float
// written this way takes 39 digits plus a sign and ".00", which fits the 64-character buffer.
std::string FormatConstant(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

// Reads only the leading digit run, so "5.75" gives 5; unsigned arithmetic wraps modulo 2^32 and
// the final cast turns values above 2^31-1 negative: "4294967296" gives 0 and "4294967295" gives
// -1.
std::int32_t WrappedDecimal(std::string_view digits) {
  std::uint32_t value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) break;
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
  }
  return static_cast<std::int32_t>(value);
}

bool WrapsAt32Bits(std::string_view digits) {
  // find_first_not_of returns npos when every character is a digit; min clamps that to the full
  // length.
  const std::size_t end = std::min(digits.find_first_not_of("0123456789"), digits.size());
  digits = digits.substr(0, end);
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return false;
  digits.remove_prefix(first);
  constexpr std::string_view kLargest = "4294967295";
  // With leading zeros stripped, digit strings of equal length compare like their numbers:
  // "0004294967296" becomes "4294967296", which is above "4294967295", so it wraps; an empty or
  // all-zero run never does.
  return digits.size() > kLargest.size() || (digits.size() == kLargest.size() && digits > kLargest);
}

// "-12" gives -12, "7abc" gives 7 because WrappedDecimal stops at the first non-digit, and "-"
// alone or a name such as "var1" gives nothing.
std::optional<std::int32_t> NumberValue(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || !IsDigit(text.front())) return std::nullopt;
  const auto magnitude = static_cast<std::uint32_t>(WrappedDecimal(text));
  // The negation is done in unsigned arithmetic, so "-2147483648" cannot overflow a signed int.
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

std::int32_t FieldNumber(std::string_view text) { return NumberValue(text).value_or(0); }

// from_chars reads the longest number at the front; a text that does not start with one gives
// nothing.
std::optional<float> RealConstant(std::string_view text) {
  float value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc()) return value;
  if (result.ec != std::errc::result_out_of_range) return std::nullopt;
  // Out of range is either too large or too small for a float; a tiny value is 0.
  for (char c : text) {
    if (c == '.') break;
    if (c != '0') return std::nullopt;
  }
  return 0.0f;
}

std::optional<std::uint16_t> GroupAddressWord(std::string_view text) {
  const auto parts = SplitAt(text, '/');
  if (parts.size() != 3) return std::nullopt;
  const auto main = AddressPart(parts[0]);
  const auto middle = AddressPart(parts[1]);
  const auto sub = AddressPart(parts[2]);
  if (!main || !middle || !sub || *main > 31 || *middle > 7 || *sub > 255) return std::nullopt;
  // "1/2/3" gives (1<<11)|(2<<8)|3 = 2563, and the largest accepted address 31/7/255 gives 65535.
  return static_cast<std::uint16_t>((*main << 11) | (*middle << 8) | *sub);
}

// The value in hundredths is truncated to an integer and halved until it fits 11 bits, each
// halving raising the exponent: 25.5 gives 2550, then 1275 at exponent 1, so the word is 2048 +
// 1275 = 3323.
std::optional<std::uint16_t> EncodeDpt9(float value) {
  constexpr double kLimit = 2048.0 * 32768.0;  // mantissa 2047 at exponent 15, times 100
  const double hundredths = static_cast<double>(value) * 100.0;  // exact for a float
  // The negated test also rejects NaN; below the limit of 67108864 hundredths at most 15 halvings
  // are needed, so the exponent fits 4 bits and the sign bit stays clear.
  if (!(hundredths >= 0.0) || hundredths >= kLimit) return std::nullopt;
  auto mantissa = static_cast<std::uint32_t>(hundredths);
  std::uint16_t exponent = 0;
  while (mantissa > 2047) {
    mantissa /= 2;
    ++exponent;
  }
  return static_cast<std::uint16_t>(exponent * 2048 + mantissa);
}

std::optional<std::uint16_t> Dpt9FromConstantText(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The double is checked before it is narrowed, so the cast to float stays in range; negative
  // values are then refused by EncodeDpt9.
  if (result.ec != std::errc() || !std::isfinite(value) || std::fabs(value) > 3.0e38) {
    return std::nullopt;
  }
  return EncodeDpt9(static_cast<float>(value));
}

}  // namespace compiler
