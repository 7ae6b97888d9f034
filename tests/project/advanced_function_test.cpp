// The advanced-mode assistant's data: the scripts it writes and how they
// relate to the editor's, its header lines and list line, the identifier rule,
// and the search for a script object over the outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ostrel/Compiler/ScriptCompiler.h"
#include "ostrel/project/advanced_function_header.h"
#include "ostrel/project/advanced_function_scripts.h"
#include "ostrel/project/script_object_search.h"
#include "ostrel/project/script_templates.h"
#include "tests/project/script_text.h"

using namespace project;

namespace {

using Lines = std::vector<std::string>;

// Each script has five label lines (number, function, output, parameter, object), two empty lines,
// then the body. Texts are the outputs, the parameter values and the object name; functions 1 and
// 2 use lowercase keywords and function 4 capitalised ones.
TEST(AdvancedFunctionScriptTest, FunctionsOneTwoAndFourReadLineForLine) {
  struct Case {
    int number;
    AdvancedFunctionTexts texts;
    Lines expected;
  };
  const Case cases[] = {
      {1,
       {{"O1"}, {"25"}, "BitScript"},
       {"__1:", "__Stairs_Light_NO_Retrigger:", "__O1:", "__25_Seconds:", "__BitScript:", "", "",
        "\tif (Param!=1)", "\tgoto exit;", "", "switch_on O1;", "sleep 25;", "switch_off O1;",
        "exit:"}},
      {2,
       {{"O4"}, {"30"}, "ByteScript"},
       {"__2:",
        "__Stairs_Light_Retrigger:",
        "__O4:",
        "__30_Seconds:",
        "__ByteScript:",
        "",
        "",
        "\tif (Param!=1)",
        "\tgoto exit;",
        "",
        "switch_on O4;",
        "",
        "Param=65535;",
        "Var1=30;",
        "",
        "loop:",
        "\tif (Param==1)",
        "\tVar1=30;",
        "\tif (Param==0)",
        "\tgoto exit;",
        "\tif (Param!=65535)",
        "\tParam=65535;",
        "",
        "\tVar1=Var1-1;",
        "\tsleep 1;",
        "",
        "if (Var1>0)",
        "goto loop;",
        "",
        "exit:",
        "switch_off O4;"}},
      {4,
       {{"O3"}, {"2", "4"}, "Hall"},
       {"__4:", "__Delay_ON_Delay_OFF:", "__O3:", "__2Sec_ON_4Sec_OFF:", "__Hall:", "", "",
        "if (Param==1)", "goto end1;", "", "Sleep 4;", "Switch_OFF O3;", "goto end;", "",
        "end1:", "Sleep 2;", "Switch_ON O3;", "", "end:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(AdvancedFunctionScript(c.number, c.texts), c.expected);
  }
}

// The editor's script in English: its keywords at the start of a line (after a
// tab or not) are replaced.
std::string Translated(std::string line, const ScriptKeywords& keywords) {
  // Each Spanish keyword with its trailing blank maps to the matching English keyword from
  // `keywords`, and the blank is added back after it.
  const std::pair<std::string, std::string_view> words[] = {
      {"Enciende ", keywords.on}, {"Apaga ", keywords.off}, {"Espera ", keywords.sleep}};
  // A keyword may follow one leading tab; start is 1 only when the line has at least that tab.
  const std::size_t start = line.starts_with('\t') ? 1 : 0;
  for (const auto& [spanish, english] : words)
    if (line.compare(start, spanish.size(), spanish) == 0)
      line.replace(start, spanish.size(), std::string(english) + " ");
  return line;
}

// Expected lines are built from the editor template: our five header lines, a given number of
// empty lines, then the editor's lines from index 2 on, translated and adjusted as each case
// lists.
TEST(AdvancedFunctionScriptTest, BodyIsTheEditorsWizardScriptWithTheListedDifferences) {
  const ScriptKeywords lower{"switch_on", "switch_off", "sleep"};
  const ScriptKeywords capital{"Switch_ON", "Switch_OFF", "Sleep"};
  struct Case {
    int number;
    const ScriptTemplate* editor;
    std::vector<TemplateValue> editorValues;  // the same texts under the editor's names
    AdvancedFunctionTexts texts;
    ScriptKeywords keywords;
    Lines header;
    int emptyLinesAfterHeader;
    // Function 1 alone adds an empty line before its switch-on line.
    bool emptyLineBeforeSwitchOn;
    // For function 5, each editor fragment on the left is replaced by ours on the right, which
    // carry the threshold texts passed in.
    std::vector<std::pair<std::string, std::string>> thresholds;  // editor line part -> ours
  };
  const Case cases[] = {
      {1,
       &kStairsLightNoRetrigger,
       {{"output", "O2"}, {"time", "11"}},
       {{"O2"}, {"11"}, "A"},
       lower,
       {"__1:", "__Stairs_Light_NO_Retrigger:", "__O2:", "__11_Seconds:", "__A:"},
       2,
       true,
       {}},
      {2,
       &kStairsLightRetrigger,
       {{"output", "O5"}, {"time", "12"}},
       {{"O5"}, {"12"}, "B"},
       lower,
       {"__2:", "__Stairs_Light_Retrigger:", "__O5:", "__12_Seconds:", "__B:"},
       2,
       false,
       {}},
      {3,
       &kIntruderAlarm,
       {{"output", "O6"}, {"time", "13"}, {"times", "7"}},
       {{"O6"}, {"13", "7"}, "C"},
       capital,
       {"__3:", "__Intruder_Alarm:", "__O6:", "__13Sec_7Times:", "__C:"},
       2,
       false,
       {}},
      {4,
       &kDelayOnDelayOff,
       {{"output", "O7"}, {"on_delay", "3"}, {"off_delay", "9"}},
       {{"O7"}, {"3", "9"}, "D"},
       capital,
       {"__4:", "__Delay_ON_Delay_OFF:", "__O7:", "__3Sec_ON_9Sec_OFF:", "__D:"},
       2,
       false,
       {}},
      {5,
       &kCustomFanCoil,
       {{"v1", "O9"}, {"v2", "O10"}, {"v3", "O11"}, {"switch_time", "2"}},
       {{"O9", "O10", "O11"}, {"2", "6", "86", "91", "171", "176"}, "E"},
       capital,
       {"__5:", "__Custom_Fancoil:", "__O9_O10_O11:", "__2x50mS:", "__E:"},
       1,
       false,
       {{"(Var4<=5)", "(Var4<=6)"},
        {"(Var4>5)", "(Var4>6)"},
        {"(Var4<85)", "(Var4<86)"},
        {"(Var4>=90)", "(Var4>=91)"},
        {"(Var4<170)", "(Var4<171)"},
        {"(Var4>=175)", "(Var4>=176)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const Lines editor = Expand(*c.editor, kSpanishKeywords, c.editorValues);
    ASSERT_EQ(editor.at(1), "");  // the editor has one empty line after its label
    Lines expected = c.header;
    expected.insert(expected.end(), c.emptyLinesAfterHeader, "");
    for (std::size_t i = 2; i < editor.size(); ++i) {
      std::string line = Translated(editor[i], c.keywords);
      // The test looks at the untranslated line without a tab, so only an unindented switch-on
      // line gets the empty line.
      if (c.emptyLineBeforeSwitchOn && editor[i].starts_with("Enciende ")) expected.push_back("");
      // Only the first match of each fragment in a line is replaced.
      for (const auto& [from, to] : c.thresholds)
        if (const auto at = line.find(from); at != std::string::npos)
          line.replace(at, from.size(), to);
      expected.push_back(line);
    }
    EXPECT_EQ(AdvancedFunctionScript(c.number, c.texts), expected);
  }
}

TEST(AdvancedFunctionScriptTest, EveryFunctionCompilesWithItsWizardsStartTexts) {
  // Index number-1 holds function `number`'s start texts; function 5 takes three outputs and six
  // thresholds.
  const AdvancedFunctionTexts startTexts[kAdvancedFunctionCount] = {
      {{"O1"}, {"25"}, "BitScript"},
      {{"O1"}, {"25"}, "BitScript"},
      {{"O1"}, {"25", "3"}, "ByteScript"},
      {{"O1"}, {"1", "1"}, "ByteScript"},
      {{"O1", "O2", "O3"}, {"1", "5", "85", "90", "170", "175"}, "2_Bytes_Script"},
  };
  for (int number = 1; number <= kAdvancedFunctionCount; ++number) {
    SCOPED_TRACE(number);
    const compiler::CompileResult result =
        compiler::CompileScript(ScriptText(AdvancedFunctionScript(number, startTexts[number - 1])));
    // On failure the first error line is shown.
    EXPECT_EQ(result.status, compiler::CompileStatus::Ok)
        << (result.errorLines.empty() ? "" : result.errorLines.front());
  }
}

TEST(AdvancedFunctionScriptTest, UnknownFunctionWritesNothing) {
  // Numbers outside 1 to 5 give an empty script.
  EXPECT_TRUE(AdvancedFunctionScript(0, {}).empty());
  EXPECT_TRUE(AdvancedFunctionScript(6, {}).empty());
}

TEST(AdvancedFunctionHeaderTest, HeaderIsReadFromTheFirstFiveLinesOnly) {
  const Lines good = {"__1:", "__Intruder_Alarm:", "__O6:", "__13Sec_7Times:", "__Alarm:", "x"};
  const AdvancedFunctionHeader parsed{"Intruder_Alarm:", "O6:", "13Sec_7Times:", "Alarm:"};
  struct Case {
    const char* what;
    Lines lines;
    std::optional<AdvancedFunctionHeader> expected;
  };
  Lines badFirst = good;
  badFirst[0] = "_1:";
  Lines badLast = good;
  // A leading blank before "__" is enough to reject the header.
  badLast[4] = " __Alarm:";
  Lines bare = {"__", "__", "__", "__", "__"};
  Lines longLine = good;
  // A line is read up to 2,047 characters: "__" plus 2045 'o' fills that exactly, so TAIL is cut
  // off.
  longLine[2] = "__" + std::string(2045, 'o') + "TAIL";
  const Case cases[] = {
      {"five label lines", good, parsed},
      {"only four lines", Lines(good.begin(), good.begin() + 4), std::nullopt},
      {"first line without __", badFirst, std::nullopt},
      {"fifth line without __", badLast, std::nullopt},
      {"empty memo", {}, std::nullopt},
      {"bare prefixes", bare, AdvancedFunctionHeader{}},
      {"a line read up to 2,047 characters", longLine,
       AdvancedFunctionHeader{"Intruder_Alarm:", std::string(2045, 'o'),
                              "13Sec_7Times:", "Alarm:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseAdvancedFunctionHeader(c.lines), c.expected);
  }
}

TEST(AdvancedFunctionHeaderTest, ListLineKeepsTheColonsAndFourSpaceGaps) {
  // The fields appear as object, function, output, then parameter, each keeping its colon and
  // separated by four spaces.
  EXPECT_EQ(FormatAdvancedFunctionLine({"Intruder_Alarm:", "O6:", "13Sec_7Times:", "Alarm:"}),
            "Comm Object: Alarm:    Function: Intruder_Alarm:    Output: O6:    Par1: "
            "13Sec_7Times:");
}

TEST(AdvancedFunctionHeaderTest, SanitizedNameKeepsItsLengthPerCharacter) {
  // Each character other than an ASCII letter or digit becomes one "_", so the length is kept. The
  // last case shows the result is capped at 1023 characters.
  const std::pair<std::string, std::string> cases[] = {
      {"Hall light", "Hall_light"},
      {"Caf\xE9 2", "Caf__2"},  // one character, one "_"
      {"a-b.c:d", "a_b_c_d"},
      {"AZaz09", "AZaz09"},
      {"", ""},
      {std::string(1500, 'x'), std::string(1023, 'x')},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(SanitizeIdentifier(text), expected) << text;
}

// The row index is the output for binary and valve outputs, the output divided by 2 for blinds,
// and the output divided by 8 for fan coils. The first row is 2 for binary and valve, 4 for blinds
// and 8 for fan coils, plus the script class. For example, fan coil output 7 with class 2 gives
// index 0, row 10.
TEST(ScriptObjectSearchTest, RowOfAScriptObjectFollowsTheOutputType) {
  struct Case {
    int type, output, scriptClass;
    std::optional<ScriptObjectRow> expected;
  };
  const Case cases[] = {
      {1, 5, 0, ScriptObjectRow{RowFamily::BinaryOutput, 5, 2}},
      {1, 5, 2, ScriptObjectRow{RowFamily::BinaryOutput, 5, 4}},
      {2, 3, 1, ScriptObjectRow{RowFamily::BlindOutput, 1, 5}},
      {3, 9, 0, ScriptObjectRow{RowFamily::FanCoil, 1, 8}},
      {3, 7, 2, ScriptObjectRow{RowFamily::FanCoil, 0, 10}},
      {4, 15, 1, ScriptObjectRow{RowFamily::Valve, 15, 3}},
      {0, 0, 0, std::nullopt},
      {5, 0, 0, std::nullopt},
      {1, 16, 0, std::nullopt},
      {1, 0, 3, std::nullopt},
      {1, 0, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.output << "/" << c.scriptClass);
    EXPECT_EQ(ScriptObjectRowOf(c.type, c.output, c.scriptClass), c.expected);
  }
}

TEST(ScriptObjectSearchTest, FirstOutputWithTheWantedStateWins) {
  // Outputs 0..1 a blind pair, 2 without type, 3 binary, 4 a valve; the rest without type.
  const auto type = [](int output) {
    const int types[] = {2, 2, 0, 1, 4};
    return output < 5 ? types[output] : 0;
  };
  std::vector<ScriptObjectRow> ticked = {{RowFamily::BlindOutput, 0, 5}};
  std::vector<ScriptObjectRow> missing;
  // A row the window lacks reads as no state; any other row reads as ticked or not.
  const auto state = [&](const ScriptObjectRow& row) -> std::optional<bool> {
    if (std::find(missing.begin(), missing.end(), row) != missing.end()) return std::nullopt;
    return std::find(ticked.begin(), ticked.end(), row) != ticked.end();
  };
  // With class 1 and the wanted state false, outputs 0 and 1 share blind row 5, which is ticked;
  // output 2 has no type. Output 3 is therefore the first free match.
  auto match = FindScriptObject(1, false, type, state);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->output, 3);  // the pair's Byte object is taken, output 2 has no type
  EXPECT_EQ(match->row, (ScriptObjectRow{RowFamily::BinaryOutput, 3, 3}));

  match = FindScriptObject(1, true, type, state);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->output, 0);

  match = FindScriptObject(0, false, type, state);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->output, 0);  // the pair's Bit object is free

  // Once output 3's row is missing, the search skips it and takes the valve at output 4.
  missing = {{RowFamily::BinaryOutput, 3, 3}};
  match = FindScriptObject(1, false, type, state);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->output, 4);  // a row the window lacks is passed over

  ticked.push_back({RowFamily::Valve, 4, 3});
  // With the valve's row ticked too, no output is left for class 1; classes 3 and -1 have no row
  // at all.
  EXPECT_FALSE(FindScriptObject(1, false, type, state));
  EXPECT_FALSE(FindScriptObject(3, false, type, state));
  EXPECT_FALSE(FindScriptObject(-1, false, type, state));
}

}  // namespace
