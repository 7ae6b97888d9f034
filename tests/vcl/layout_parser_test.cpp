// The layout text: values, nesting and the line of a fault.
#include "platform/vcl/layout_parser.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutParserTest, ValuesOfEveryKind) {
  LayoutObject root = ParseLayout(
      "// a comment\n"
      "object Form1: TForm1\n"
      "  Width = 1224\n"
      "  Color = $00F5F0E6\n"
      "  Left = -8\n"
      "  Caption = 'KNX '#39'VESPRA'#39 + ' v1'\n"
      "  Visible = False\n"
      "  Font.Style = [fsBold, fsItalic]\n"
      "  Items.Strings = (\n"
      "    'None'\n"
      "    'It''s')\n"
      "  ColWidths = (82 116)\n"
      "  object Panel1: TPanel\n"
      "    object Edit1: TEdit\n"
      "    end\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(root.name, "Form1");
  EXPECT_EQ(root.className, "TForm1");
  // There are eight properties because the nested objects become children, not properties.
  ASSERT_EQ(root.properties.size(), 8u);
  using K = LayoutValue::Kind;
  struct Expect {
    const char* name;
    K kind;
    long long integer;
    const char* text;
  } expected[] = {
      {"Width", K::Integer, 1224, ""},        {"Color", K::Integer, 0xF5F0E6, ""},
      {"Left", K::Integer, -8, ""},           {"Caption", K::String, 0, "KNX 'VESPRA' v1"},
      {"Visible", K::Identifier, 0, "False"}, {"Font.Style", K::Set, 0, ""},
      {"Items.Strings", K::List, 0, ""},      {"ColWidths", K::List, 0, ""}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    const LayoutProperty& p = root.properties[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(p.name, expected[i].name);
    EXPECT_EQ(p.value.kind, expected[i].kind);
    // Integers are compared for Integer values and text for String and Identifier values. The
    // contents of Set and List values are checked after the loop.
    if (p.value.kind == K::Integer) {
      EXPECT_EQ(p.value.integer, expected[i].integer);
    }
    if (p.value.kind == K::String || p.value.kind == K::Identifier) {
      EXPECT_EQ(p.value.text, expected[i].text);
    }
  }
  EXPECT_EQ(root.properties[5].value.set, (std::vector<String>{"fsBold", "fsItalic"}));
  ASSERT_EQ(root.properties[6].value.items.size(), 2u);
  // A doubled quote inside a quoted string becomes a single quote.
  EXPECT_EQ(root.properties[6].value.items[1].text, "It's");
  EXPECT_EQ(root.properties[6].line, 9);
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0].children[0].name, "Edit1");
  EXPECT_EQ(root.children[0].children[0].line, 14);
}

TEST(LayoutParserTest, FaultsNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"object F: TForm\n  Width = \nend", "line 3: expected a value"},
      {"object F: TForm\n  Width 5\nend", "line 2: expected '='"},
      {"object F: TForm\n  Tag = 99999999999999999\nend", "line 2: bad number"},
      {"object F: TForm\n  Caption = #300\nend", "line 2: character code out of range"},
      {"object F: TForm\nend\nobject G: TForm\nend", "line 3: text after the final 'end'"},
      {"thing F: TForm\nend", "line 1: expected 'object'"},
      {"object F: TForm\n  Caption = 'a' +\nend", "line 3: expected a string after '+'"},
  };
  for (const Case& c : cases) {
    try {
      ParseLayout(c.text);
      // This line is reached only if no exception was thrown. An exception of any other type
      // escapes and fails the test.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const LayoutError& e) {
      // find rather than equality, so the message may carry more text around the expected part.
      EXPECT_NE(String(e.what()).find(c.message), String::npos) << e.what();
    }
  }
}

}  // namespace
