// The progress bar while a sequence runs.
#include "tests/ostrel/main_window_fixture.h"

namespace {

class ProgressDisplayTest : public MainWindowTest {};

TEST_F(ProgressDisplayTest, StepProgressShowsTheBarAndAdvancesItByTenWrappingAtTheEnd) {
  Start(PluginProject{});
  // Each pair is the position before and after one step: 0 goes to 10, 50 to 60 and 90 to 100,
  // while 100 wraps round to 10.
  const std::pair<int, int> cases[] = {{100, 10}, {0, 10}, {50, 60}, {90, 100}};
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before);
    // The bar is hidden before each step, so every case also checks that stepping shows it.
    form->progressDisplay.ProgressBar1->SetVisible(false);
    form->progressDisplay.ProgressBar1->SetPosition(before);
    form->StepProgress();
    EXPECT_TRUE(form->progressDisplay.ProgressBar1->Visible());
    EXPECT_EQ(form->progressDisplay.ProgressBar1->Position(), after);
  }
}

}  // namespace
