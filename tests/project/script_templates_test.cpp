// The wizard and sample scripts: every one compiles with its wizard's start
// values, placeholders are filled as passed, and a missing value is refused.
#include "ostrel/project/script_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ostrel/Compiler/ScriptCompiler.h"
#include "tests/project/script_text.h"

using namespace project;

namespace {

// One case per template: the label that must come out as the first line, the template, the start
// values its wizard passes, and how many lines the expansion must give.
struct StartValues {
  const char* label;
  const ScriptTemplate* script;
  std::vector<TemplateValue> values;
  // An ASSERT on this count inside the loop ends the whole test at the first template whose count
  // differs, so the templates after it go unchecked in that run.
  std::size_t lineCount;
};

TEST(ScriptTemplatesTest, EveryTemplateCompilesWithItsStartValues) {
  const StartValues cases[] = {
      {"Stairs_Light_NO_Retrigger:",
       &kStairsLightNoRetrigger,
       {{"time", "25"}, {"output", "O1"}},
       8},
      {"Stairs_Light_Retrigger:", &kStairsLightRetrigger, {{"time", "25"}, {"output", "O1"}}, 26},
      {"Intruder_Alarm:", &kIntruderAlarm, {{"time", "25"}, {"times", "3"}, {"output", "O1"}}, 38},
      {"Movil_Average_Algorithm_4Steps:", &kMovingAverage, {{"address", "1/1/1"}}, 50},
      {"Custom_FanCoil:",
       &kCustomFanCoil,
       {{"v1", "O1"}, {"v2", "O2"}, {"v3", "O3"}, {"switch_time", "5"}},
       47},
      {"Delay_ON__Delay_OFF:",
       &kDelayOnDelayOff,
       {{"on_delay", "1"}, {"off_delay", "1"}, {"output", "O1"}},
       14},
      {"Cascaded_OR_Sample:", &kCascadedOrSample, {}, 22},
      {"Cascaded_AND_Sample:", &kCascadedAndSample, {}, 19},
      {"Long_Push__Short_Push:",
       &kLongPushShortPush,
       {{"short_address", "1/1/1"}, {"long_address", "1/1/1"}, {"time", "3"}},
       22},
  };
  // Each template is expanded with the Spanish keywords and compiled on its own, and the label in
  // the trace names the template behind any failure.
  for (const StartValues& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<std::string> lines = Expand(*c.script, kSpanishKeywords, c.values);
    ASSERT_EQ(lines.size(), c.lineCount);
    EXPECT_EQ(lines.front(), c.label);
    // Before compiling, no brace may remain in any line, so a placeholder left unfilled shows up
    // here rather than only as a compile error.
    for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("{}"), std::string::npos);
    // ScriptText ends each line with CR LF, the text the compiler gets from a memo.
    const compiler::CompileResult result = compiler::CompileScript(ScriptText(lines));
    // Only the first error line is streamed, which is enough to find the line that failed.
    EXPECT_EQ(result.status, compiler::CompileStatus::Ok)
        << (result.errorLines.empty() ? "" : result.errorLines.front());
  }
}

// The keywords are given in the order switch_on, switch_off, sleep, and the expected lines show
// which placeholder each one fills.
TEST(ScriptTemplatesTest, ExpandFillsKeywordsAndValuesAsPassed) {
  const ScriptKeywords english{"switch_on", "switch_off", "sleep"};
  // The value " 7 " is not trimmed: it is spliced whole, so "sleep" plus a space plus " 7 " plus
  // ";" gives "sleep  7 ;".
  const TemplateValue values[] = {{"time", " 7 "}, {"output", "O16"}};
  const std::vector<std::string> expected = {
      "Stairs_Light_NO_Retrigger:",
      "",
      "\tif (Param!=1)",
      "\tgoto exit;",
      "switch_on O16;",
      "sleep  7 ;",
      "switch_off O16;",
      "exit:",
  };
  EXPECT_EQ(Expand(kStairsLightNoRetrigger, english, values), expected);
}

// v1_lower and v3_lower are thresholds the template fills in by itself unless a value is passed;
// here they are passed, and the other thresholds keep their own numbers.
TEST(ScriptTemplatesTest, PassedValueOverridesFixedThreshold) {
  const TemplateValue values[] = {{"v1", "O1"},         {"v2", "O2"},        {"v3", "O3"},
                                  {"switch_time", "1"}, {"v1_lower", "{x}"}, {"v3_lower", "200"}};
  const std::vector<std::string> lines = Expand(kCustomFanCoil, kSpanishKeywords, values);
  EXPECT_EQ(lines[8], "if (Var4<={x})");  // a value is spliced in, never expanded again
  // One passed value fills every place that names it: v1_lower's "{x}" appears in both tests on
  // Var4.
  EXPECT_EQ(lines[11], "if (Var4>{x})");
  // These three lines keep the template's own numbers 85, 90 and 170, since no value names them.
  EXPECT_EQ(lines[12], "if (Var4<85)");
  EXPECT_EQ(lines[15], "if (Var4>=90)");
  EXPECT_EQ(lines[16], "if (Var4<170)");
  EXPECT_EQ(lines[19], "if(Var4>=200)");
}

// The retrigger template also needs "time"; passing only "output" must throw rather than leave a
// placeholder in the script.
TEST(ScriptTemplatesTest, MissingValueIsRefused) {
  const TemplateValue values[] = {{"output", "O1"}};
  EXPECT_THROW(Expand(kStairsLightRetrigger, kSpanishKeywords, values), std::invalid_argument);
}

}  // namespace
