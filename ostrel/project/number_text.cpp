// Decimal texts read as saturating integers.
#include "ostrel/project/number_text.h"

#include <cctype>
#include <climits>

namespace {

struct Reading {
  int value = 0;
  std::size_t end = 0;  // the first character after the digits
  bool digits = false;
};

Reading ReadSignedDigits(std::string_view text, std::size_t start) {
  Reading reading;
  std::size_t at = start;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  long long magnitude = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    reading.digits = true;
    if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (text[at] - '0');
  }
  const long long value = negative ? -magnitude : magnitude;
  reading.value = static_cast<int>(value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value);
  reading.end = at;
  return reading;
}

}  // namespace

std::optional<int> WholeNumber(std::string_view text) {
  const Reading reading = ReadSignedDigits(text, 0);
  if (!reading.digits || reading.end != text.size()) return std::nullopt;
  return reading.value;
}

int LeadingInteger(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  const Reading reading = ReadSignedDigits(text, start);
  return reading.digits ? reading.value : 0;
}
