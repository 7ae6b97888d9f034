// Windows-1252 text and backslash paths.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/paths.h"
#include "platform/win32/text_encoding.h"

namespace {

// Each row gives the same text in all three encodings, and every row is checked both ways for
// UTF-8 and for UTF-16. The last row holds a zero byte, built with an explicit length of 3, so the
// conversions must go by size and must not stop at the first zero.
TEST(TextEncoding, Windows1252ToUtf8AndUtf16AndBack) {
  struct Row {
    std::string windows1252;
    std::string utf8;
    std::u16string utf16;
  } rows[] = {
      {"Salida 1", "Salida 1", u"Salida 1"},
      {"Persiana \xF1\xE1", "Persiana \xC3\xB1\xC3\xA1", u"Persiana \u00F1\u00E1"},   // ñá
      {"\x80 \x9F \xA0", "\xE2\x82\xAC \xC5\xB8 \xC2\xA0", u"\u20AC \u0178 \u00A0"},  // € Ÿ nbsp
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
       u"\u0081\u008D\u008F\u0090\u009D"},  // unassigned bytes
      {std::string("a\0b", 3), std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  // Checking both directions per row makes a conversion that is right one way but loses something
  // on the way back fail here.
  for (const Row& row : rows) {
    EXPECT_EQ(Utf8FromWindows1252(row.windows1252), row.utf8);
    EXPECT_EQ(Windows1252FromUtf8(row.utf8), row.windows1252);
    EXPECT_EQ(Utf16FromWindows1252(row.windows1252), row.utf16);
    EXPECT_EQ(Windows1252FromUtf16(row.utf16), row.windows1252);
  }
}

TEST(TextEncoding, EveryByteComesBackUnchanged) {
  std::string all;
  // All 256 byte values, including the zero byte and the bytes the table above calls unassigned,
  // must survive a trip through UTF-8 and through UTF-16 unchanged.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(all)), all);
  EXPECT_EQ(Windows1252FromUtf16(Utf16FromWindows1252(all)), all);
}

// The rows fix how many question marks each bad input yields. The overlong pair gives two, the
// out-of-range four-byte form gives four, and the byte after a broken lead is read again as a
// character of its own.
TEST(TextEncoding, UnmappableAndMalformedUtf8BecomeQuestionMarks) {
  struct Row {
    const char* utf8;
    const char* windows1252;
  } rows[] = {
      {"\xE4\xB8\xAD", "?"},         // a CJK character
      {"\xF0\x9F\x98\x80!", "?!"},   // an emoji
      {"\xC3", "?"},                 // cut sequence
      {"\xC3(", "?("},               // broken continuation keeps the next byte
      {"\xC0\xAF", "??"},            // overlong '/'
      {"\xED\xA0\x80", "?"},         // surrogate
      {"\xF5\x80\x80\x80", "????"},  // beyond Unicode
      {"\xFF", "?"},
  };
  // The input is streamed into the failure message so that a failing row can be told apart.
  for (const Row& row : rows) EXPECT_EQ(Windows1252FromUtf8(row.utf8), row.windows1252) << row.utf8;
}

// A valid surrogate pair is one character and yields one question mark, while a lone or reversed
// surrogate yields one per code unit.
TEST(TextEncoding, UnmappableUtf16AndLoneSurrogatesBecomeQuestionMarks) {
  struct Row {
    std::u16string utf16;
    const char* windows1252;
  } rows[] = {
      {u"\u4E2D", "?"},                          // a CJK character
      {u"\U0001F600!", "?!"},                    // an emoji: one character, two units
      {std::u16string(1, 0xD83D) + u"a", "?a"},  // a high surrogate alone
      {u"a" + std::u16string(1, 0xDE00), "a?"},  // a low surrogate alone
      {std::u16string(1, 0xDE00) + std::u16string(1, 0xD83D), "??"},  // the pair reversed
  };
  for (const Row& row : rows) EXPECT_EQ(Windows1252FromUtf16(row.utf16), row.windows1252);
}

// Backslashes in either part become slashes, and a separator already at the join is not doubled.
// An empty folder yields the name alone, and an empty name leaves the folder as it is.
TEST(Paths, BackslashPathsJoinWithSlashes) {
  struct Row {
    const char* folder;
    const char* name;
    const char* joined;
  } rows[] = {
      {"/opt/common", "\\EIBA sc\\Baggage\\131\\", "/opt/common/EIBA sc/Baggage/131/"},
      {"/opt/common/EIBA sc/Baggage/131/", "ostrel.upd",
       "/opt/common/EIBA sc/Baggage/131/ostrel.upd"},
      {"base\\", "\\templates\\a.tpl", "base/templates/a.tpl"},
      {"", "a\\b", "a/b"},
      {"folder", "", "folder"},
  };
  for (const Row& row : rows) EXPECT_EQ(JoinPath(row.folder, row.name), row.joined);
  // A leading double backslash collapses to a single slash.
  EXPECT_EQ(NativePath("\\\\temp.zorvex"), "/temp.zorvex");
}

}  // namespace
