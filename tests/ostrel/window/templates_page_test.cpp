// The Templates page's notice of a missing baggage folder.
#include "common/settings.h"
#include "tests/ostrel/main_window_fixture.h"

namespace {

TEST_F(MainWindowTest, AMissingBaggageFolderIsShownOnTheTemplatesPage) {
  setenv("COMMONPROGRAMFILES", "/nowhere", 1);
  Start(PluginProject{});
  unsetenv("COMMONPROGRAMFILES");
  const auto* missing = form->RequireComponent<TLabel>("BaggageFolderMissing");
  const String message = "Baggage folder not found: /nowhere/EIBA sc/Baggage/" +
                         std::to_string(CurrentSettings().baggageNumber) +
                         "/ (templates and updates are off)";
  EXPECT_TRUE(missing->Visible());
  EXPECT_EQ(missing->Caption(), message);
  EXPECT_TRUE(Logged(message));
  EXPECT_TRUE(form->Data().loaded.everyLoadSucceeded());  // the load goes on
}

}  // namespace
