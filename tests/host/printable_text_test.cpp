// The terminal's view of file bytes: printable ASCII and well-formed UTF-8 characters
// stay, every other byte is written as \xNN.
#include "host/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(PrintableText, KeepsCharactersAndWritesOtherBytesAsHex) {
  const struct {
    std::string text;
    std::string printed;
  } kCases[] = {
      {"plain ~text~ 1/1/1", "plain ~text~ 1/1/1"},
      {"M\xC3\xBCnster \xE2\x82\xAC \xF0\x9F\x92\xA1",
       "M\xC3\xBCnster \xE2\x82\xAC \xF0\x9F\x92\xA1"},
      {"a\nb\tc\x1B[2J\x7F", "a\\x0Ab\\x09c\\x1B[2J\\x7F"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\xFF\xFE", "\\xFF\\xFE"},
      {"\xC2\x9B[1m", "\\xC2\\x9B[1m"},                         // a C1 control
      {"\xC2\xA0", "\xC2\xA0"},                                 // the first character past them
      {"\xC0\xAF \xE0\x80\xAF", "\\xC0\\xAF \\xE0\\x80\\xAF"},  // overlong forms
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                      // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},             // past U+10FFFF
      {"end \xE2\x82", "end \\xE2\\x82"},                       // cut short
      {"\xE2\x82!", "\\xE2\\x82!"},
  };
  for (const auto& c : kCases) EXPECT_EQ(PrintableText(c.text), c.printed) << c.printed;
}
}  // namespace
