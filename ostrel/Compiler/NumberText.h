// How the compiler writes and reads numbers in its intermediate and numeric code:
// never through the locale, never with overflow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace compiler {

// A constant as the intermediate code carries it: two decimals ("10.00", "2.50").
std::string FormatConstant(float value);

// The integer at the front of an operand text: an optional "-" and at least one
// digit; digits beyond 32 bits wrap. Nothing for a name.
std::optional<std::int32_t> NumberValue(std::string_view text);
// The same reading of a numeric field, 0 when the text holds no number.
std::int32_t FieldNumber(std::string_view text);

// The value of an integer constant's digits, wrapping modulo 2^32.
std::int32_t WrappedDecimal(std::string_view digits);
// Whether the digits as typed stand for 2^32 or more, which WrappedDecimal wraps.
bool WrapsAt32Bits(std::string_view digits);
// The value of a real constant's text ("1.5", "5."), rounded to a float; nothing
// when it is too large for one.
std::optional<float> RealConstant(std::string_view text);

// A group address a/b/c as the 16-bit word the device reads; nothing when a part is
// outside 0..31, 0..7 or 0..255 or the text is not three numbers.
std::optional<std::uint16_t> GroupAddressWord(std::string_view text);

// The KNX two-octet float (DPT 9) of a non-negative value; nothing when the value
// needs an exponent above 15.
std::optional<std::uint16_t> EncodeDpt9(float value);
// The DPT 9 word of a constant as the intermediate code writes it.
std::optional<std::uint16_t> Dpt9FromConstantText(std::string_view text);

}  // namespace compiler
