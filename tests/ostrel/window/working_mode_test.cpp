// The working mode and the output types it reads from the channel combos.
#include "tests/ostrel/main_window_fixture.h"

namespace {

TEST_F(MainWindowTest, TheOutputTypeComesFromTheTextItsComboShows) {
  Start(PluginProject{});
  struct Case {
    int combo;
    int item;
    int output;
    int type;
  };
  const Case cases[] = {
      {1, 1, 0, 1},    // "Binary " with its trailing blank
      {2, 1, 1, 1},    // "Binary"
      {3, 2, 2, 2},    // "Blinds"
      {9, 3, 8, 3},    // "Fancoil"
      {5, 3, 4, 4},    // "Therm. Valve"
      {6, 0, 5, 0},    // "<NA>"
      {7, -1, 6, 0},   // no selection
      {17, 1, 16, 0},  // not an output
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combo);
    Combo(c.combo).SetItemIndex(c.item);
    EXPECT_EQ(form->GetOutputType(c.output), c.type);
  }
}

}  // namespace
