// Decimal texts read as saturating integers.
#include "ostrel/project/number_text.h"

#include <algorithm>

namespace project {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// White space is the space plus the control characters tab through carriage return, as the C
// library counts it.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct Reading {
  int value = 0;
  std::size_t end = 0;  // the first character after the digits
  bool digits = false;
};

Reading ReadSignedDigits(std::string_view text, std::size_t at) {
  Reading reading;
  bool negative = false;
  // A sign is taken even with no digits after it, so "-" alone reads with `digits` false.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    reading.digits = true;
    const long long next = reading.value * 10LL + (text[at] - '0');
    // Clamping after each digit keeps the value at most kSaturatedNumber, so the next step cannot
    // overflow; "99999999999" stops at 1'000'000'000.
    reading.value = static_cast<int>(std::min<long long>(kSaturatedNumber, next));
  }
  if (negative) reading.value = -reading.value;
  reading.end = at;
  return reading;
}

}  // namespace

std::optional<int> WholeNumber(std::string_view text) {
  const Reading reading = ReadSignedDigits(text, 0);
  // Refuses "", "+", "12a" and " 12", since no white space is skipped here.
  if (!reading.digits || reading.end != text.size()) return std::nullopt;
  return reading.value;
}

int LeadingInteger(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsSpace(text[start])) ++start;
  // Whatever follows the digits is ignored: "  -7px" gives -7, "abc" gives 0.
  return ReadSignedDigits(text, start).value;
}

}  // namespace project
