// "Convert>>" on the Debug page: the script check through the compiler.
#include "tests/ostrel/main_window_fixture.h"

namespace {

class ScriptCheckTest : public MainWindowTest {};

TEST_F(ScriptCheckTest, ConvertOnTheDebugPageChecksTheScriptThroughTheCompiler) {
  Start(PluginProject{});
  // The Debug tab is made visible and its page activated before its controls are used.
  form->Debug->SetTabVisible(true);
  user::ActivatePage(*form->PageControl, form->Debug->PageIndex());
  struct Case {
    const char* script;
    const char* firstError;
    std::size_t boxes;
    const char* result;
  };
  // The valid line must report No Errors with no box; the faulty two-line script must raise one
  // box and set the result to Error.
  const Case cases[] = {
      {"enciende o1;", "No Errors", 0, ""},
      {"var1 = 1\r\nvar2 = 2;", "Error line(", 1, "Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    dialogs.ClearLog();
    form->State().ScriptCheckResult.clear();
    if (c.boxes) dialogs.Answer(IDOK);
    form->scriptCheck.MemoScriptTemp->SetText(c.script);
    user::Click(*form->scriptCheck.Button4);
    ASSERT_GE(form->scriptCheck.MemoErrorList->Lines().Count(), 1);
    // rfind(prefix, 0) == 0 checks that the first error-list line starts with the prefix.
    EXPECT_EQ(form->scriptCheck.MemoErrorList->Lines()[0].rfind(c.firstError, 0), 0u);
    EXPECT_EQ(dialogs.Log().size(), c.boxes);
    EXPECT_EQ(form->State().ScriptCheckResult, c.result);
  }
}

}  // namespace
