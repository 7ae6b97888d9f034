// Windows-1252 text and backslash paths.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/paths.h"
#include "platform/win32/text_encoding.h"

namespace {

TEST(TextEncoding, Windows1252ToUtf8AndBack) {
  struct Row {
    std::string windows1252;
    std::string utf8;
  } rows[] = {
      {"Salida 1", "Salida 1"},
      {"Persiana \xF1\xE1", "Persiana \xC3\xB1\xC3\xA1"},                    // ñá
      {"\x80 \x9F \xA0", "\xE2\x82\xAC \xC5\xB8 \xC2\xA0"},                  // € Ÿ nbsp
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // unassigned bytes
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Utf8FromWindows1252(row.windows1252), row.utf8);
    EXPECT_EQ(Windows1252FromUtf8(row.utf8), row.windows1252);
  }
}

TEST(TextEncoding, EveryByteComesBackUnchanged) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(all)), all);
}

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
  for (const Row& row : rows) EXPECT_EQ(Windows1252FromUtf8(row.utf8), row.windows1252) << row.utf8;
}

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
  EXPECT_EQ(NativePath("\\\\temp.zorvex"), "/temp.zorvex");
}

}  // namespace
