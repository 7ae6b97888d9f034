// String lists, memo lines with Windows line breaks, and 8-bit text.
#include <functional>

#include "platform/vcl/testing/gui_test.h"

namespace {

TEST(StringsTest, ListOperationsAndText) {
  TStringList list{"Alpha", "beta"};
  EXPECT_EQ(list.Add("Gamma"), 2);
  list.Insert(0, "zero");
  list.Delete(1);
  list.Put(0, "Zero");
  EXPECT_EQ(list.ToVector(), (std::vector<String>{"Zero", "beta", "Gamma"}));
  // IndexOf ignores letter case, so "GAMMA" finds "Gamma" at index 2, while Equals later in this
  // file compares with case.
  EXPECT_EQ(list.IndexOf("GAMMA"), 2);
  EXPECT_EQ(list.IndexOf("delta"), -1);
  // The list's Text ends every line with CR LF, the last one included, unlike the memo's Text
  // below.
  EXPECT_EQ(list.Text(), "Zero\r\nbeta\r\nGamma\r\n");
  // With three items, index 3 is one past the end and throws. Insert at 5 lies beyond Count and
  // throws too.
  EXPECT_THROW(list.Get(3), Exception);
  EXPECT_THROW(list.Insert(5, "x"), Exception);
}

TEST(StringsTest, SetTextSplitsAtEveryKindOfLineBreak) {
  // Each row pairs input text with its expected lines. A lone CR or LF splits like CR LF, and CR
  // LF counts as one break, so the fourth row has exactly one empty line. A break at the end
  // closes the last line and starts no new one. Empty text gives no lines, and a lone CR LF gives
  // one empty line.
  struct Case {
    const char* text;
    std::vector<String> lines;
  } cases[] = {{"a\r\nb", {"a", "b"}},
               {"a\nb\n", {"a", "b"}},
               {"a\rb", {"a", "b"}},
               {"a\r\n\r\nb", {"a", "", "b"}},
               {"", {}},
               {"\r\n", {""}}};
  for (const Case& c : cases) {
    TStringList list;
    list.SetText(c.text);
    // Streaming the input text names the failing row in the message.
    EXPECT_EQ(list.ToVector(), c.lines) << c.text;
  }
}

// Plain lists, a combo's items and a memo's lines compare string by string, with case.
TEST_F(GuiTest, ListsAreEqualWithTheSameStringsInTheSameOrder) {
  struct Case {
    std::vector<String> a;
    std::vector<String> b;
    // The last row matters for the memo: one empty string is not equal to no strings, so an empty
    // line must survive Assign.
    bool equal;
  } cases[] = {{{"Bit", "Byte"}, {"Bit", "Byte"}, true},
               {{}, {}, true},
               {{"Bit", "Byte"}, {"Bit"}, false},
               {{"Bit", "Byte"}, {"Byte", "Bit"}, false},
               {{"Bit"}, {"bit"}, false},
               {{""}, {}, false}};
  TForm form(nullptr);
  // The combo and memo take the form as owner and are never deleted here.
  auto* combo = new TComboBox(&form);
  auto* memo = new TMemo(&form);
  for (const Case& c : cases) {
    TStringList plain;
    for (const String& s : c.a) plain.Add(s);
    TStringList other;
    for (const String& s : c.b) other.Add(s);
    // Both controls are refilled from `other` each round, so every entry of `lists` holds the same
    // strings and is compared against `plain`.
    combo->Items().Assign(other);
    memo->Lines().Assign(other);
    const TStrings* lists[] = {&other, &combo->Items(), &memo->Lines()};
    for (const TStrings* b : lists) {
      // Equals is checked both ways, so a plain list against a control's list and the reverse must
      // give the same answer.
      EXPECT_EQ(plain.Equals(*b), c.equal) << plain.Text() << "| " << b->Text();
      EXPECT_EQ(b->Equals(plain), c.equal) << plain.Text() << "| " << b->Text();
    }
  }
}

// The memo is given the form as parent before its lines are added.
TEST_F(GuiTest, MemoTextUsesWindowsLineBreaks) {
  TForm form(nullptr);
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  memo->Lines().Add("SI ENCIENDE");
  memo->Lines().Add("FIN");
  // The memo's Text puts CR LF between lines but none after the last, whereas Lines().Text() ends
  // with one.
  EXPECT_EQ(memo->Text(), "SI ENCIENDE\r\nFIN");
  EXPECT_EQ(memo->Lines().Text(), "SI ENCIENDE\r\nFIN\r\n");
  memo->Lines().Put(1, "END");
  EXPECT_EQ(memo->Lines()[1], "END");
  memo->Lines().Clear();
  EXPECT_EQ(memo->Text(), "");
  // A bare LF still splits the text into two lines.
  memo->SetText("x\ny");
  EXPECT_EQ(memo->Lines().Count(), 2);
}

// An empty line keeps its place wherever it goes, also while it is the last one.
TEST_F(GuiTest, MemoLinesKeepEmptyLines) {
  // Each row starts from a memo holding "a" and applies `edit` to its Lines. The expected Text is
  // the lines joined by CR LF, plus one more CR LF when the last line is empty. For {"a",""} the
  // join gives "a\r\n", which then gains "\r\n", so reading the text back under the final-break
  // rule gives the same lines.
  struct Case {
    const char* what;
    std::function<void(TStrings&)> edit;
    std::vector<String> lines;
    const char* text;
  } cases[] = {
      {"an empty line added last", [](TStrings& l) { l.Add(""); }, {"a", ""}, "a\r\n\r\n"},
      {"a line after an added empty one",
       [](TStrings& l) {
         l.Add("");
         l.Add("b");
       },
       {"a", "", "b"},
       "a\r\n\r\nb"},
      {"two empty lines added",
       [](TStrings& l) {
         // AddStrings appends both empty lines in one call, the batch form of the row above.
         l.AddStrings(TStringList{"", ""});
       },
       {"a", "", ""},
       "a\r\n\r\n\r\n"},
      {"the last line emptied", [](TStrings& l) { l.Put(0, ""); }, {""}, "\r\n"},
      {"an empty line inserted first", [](TStrings& l) { l.Insert(0, ""); }, {"", "a"}, "\r\na"},
      {"the empty line deleted again",
       [](TStrings& l) {
         l.Add("");
         // Adding and then deleting the empty line must leave plain "a", with no break left
         // behind.
         l.Delete(1);
       },
       {"a"},
       "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a fresh form and memo, so no row's edits reach the next.
    TForm form(nullptr);
    auto* memo = new TMemo(&form);
    memo->SetParent(&form);
    memo->SetText("a");
    c.edit(memo->Lines());
    EXPECT_EQ(memo->Lines().ToVector(), c.lines);
    EXPECT_EQ(memo->Text(), c.text);
  }
}

// Scripts keep their empty lines when the lines are written one by one,
// in a batch or not.
TEST_F(GuiTest, MemoLinesKeepEmptyLinesWhereverTheyAreAdded) {
  TForm form(nullptr);
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  // The lines hold a run of two empty lines in the middle and one at the end.
  const std::vector<String> lines{"Label:", "", "", "goto exit;", "exit:", ""};
  for (const String& line : lines) memo->Lines().Add(line);
  EXPECT_EQ(memo->Lines().ToVector(), lines);
  // The trailing empty line is why Text ends in two CR LF pairs: the join ends in "exit:\r\n", and
  // the empty last line adds one more.
  EXPECT_EQ(memo->Text(), "Label:\r\n\r\n\r\ngoto exit;\r\nexit:\r\n\r\n");
  // The same lines written again between BeginUpdate and EndUpdate must come out identical to the
  // one-by-one writes.
  memo->Lines().BeginUpdate();
  memo->Lines().Clear();
  for (const String& line : lines) memo->Lines().Add(line);
  memo->Lines().EndUpdate();
  EXPECT_EQ(memo->Lines().ToVector(), lines);
  memo->SetText("a\r\n");  // a final break ends the last line, as on Windows
  EXPECT_EQ(memo->Lines().ToVector(), (std::vector<String>{"a"}));
}

// A log written line by line after the text it had: every line is kept in
// its order and each one is one change.
TEST_F(GuiTest, MemoLogGrowsLineByLineWithOneChangePerLine) {
  TForm form(nullptr);
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  // SetText runs before OnChange is set, so it is not among the counted changes.
  memo->SetText("typed");
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };
  std::vector<String> lines{"typed"};
  for (int i = 0; i < 200; ++i) {
    // Every fiftieth line is empty (i = 0, 50, 100 and 150), so four empty lines sit among the
    // 200, the first right after "typed".
    lines.push_back(i % 50 == 0 ? "" : "line " + std::to_string(i));
    memo->Lines().Add(lines.back());
  }
  EXPECT_EQ(memo->Lines().ToVector(), lines);
  // 200 Adds give 200 changes: one change per line, whatever the line holds.
  EXPECT_EQ(changes, 200);
  // Index 1 is the first added line, the empty one from i = 0.
  memo->Lines().Delete(1);
  lines.erase(lines.begin() + 1);
  EXPECT_EQ(memo->Lines().ToVector(), lines);
}

TEST_F(GuiTest, EightBitTextRoundTripsThroughControls) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  // Bytes of 0x80 and above must come back unchanged. The literal is split because "and" right
  // after \xD1 would be read as part of its hex escape.
  String bytes =
      "Sal\xE9n \xD1"
      "and \xFF";
  edit->SetText(bytes);
  EXPECT_EQ(edit->Text(), bytes);
}

}  // namespace
