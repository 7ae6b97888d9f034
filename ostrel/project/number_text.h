// The two ways a typed or stored text is read as a number. Both saturate at
// plus or minus kSaturatedNumber, so an absurdly long number reads as out of
// range instead of wrapping into range.
#pragma once

#include <optional>
#include <string_view>

namespace project {

inline constexpr int kSaturatedNumber = 1'000'000'000;

// The whole text as a decimal integer: an optional sign, then digits, nothing
// else; nothing for any other text, the empty text included.
std::optional<int> WholeNumber(std::string_view text);

// The integer at the front of the text, as the C library reads one: leading
// white space, an optional sign, then the digits up to the first other
// character; 0 without digits.
int LeadingInteger(std::string_view text);

}  // namespace project
