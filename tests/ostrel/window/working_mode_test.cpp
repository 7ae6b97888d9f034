// The working mode and the output types it reads from the channel combos.
#include "ostrel/project/blob_layout.h"
#include "platform/vcl/testing/user_actions.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

class WorkingModeTest : public MainWindowTest {};

// Combo numbers start at 1 and outputs at 0, so combo 9 is output 8. Combo 17 is past the outputs,
// so it reads 0 even with an item selected. Item -1, no selection, also gives 0.
TEST_F(WorkingModeTest, TheOutputTypeComesFromTheTextItsComboShows) {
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
    EXPECT_EQ(form->workingMode.GetOutputType(c.output), c.type);
  }
}

// Output 1 binary, outputs 3-4 blinds, output 2 a thermal valve, outputs 9-16
// a fan coil: the script rows of each, as the mode shows them.
TEST_F(WorkingModeTest, EachModeShowsItsPagesAndScriptRows) {
  Start(PluginProject{});
  Combo(1).SetItemIndex(1);
  Combo(2).SetItemIndex(2);
  Combo(3).SetItemIndex(2);
  Combo(9).SetItemIndex(3);
  struct Rows {
    RowFamily family;
    int index;
    int first;
  };
  const Rows scriptRows[] = {{RowFamily::BinaryOutput, 0, 2},
                             {RowFamily::Valve, 1, 2},
                             {RowFamily::BlindOutput, 1, 4},
                             {RowFamily::FanCoil, 1, 8}};
  // Row 0 of the first binary output is not a script row, so every mode must leave it visible.
  TCheckBox* otherRow = form->ChannelControls.RowCheck(RowFamily::BinaryOutput, 0, 0);
  struct Mode {
    int item;
    bool advanced;
    bool scripts;
    bool rows;
  };
  // Mode 2 shows everything, mode 0 hides advanced mode, scripts and script rows, and mode 1 shows
  // only advanced mode. Starting and ending with 2 checks that hidden rows come back.
  const Mode modes[] = {{2, true, true, true},
                        {0, false, false, false},
                        {1, true, false, false},
                        {2, true, true, true}};
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.item);
    user::SelectComboItem(*form->workingMode.ComboBox15, mode.item);
    // The selected item is stored directly in the blob at the working-mode offset.
    EXPECT_EQ(form->Data().blob.at(BlobOffset::WorkingMode), mode.item);
    EXPECT_EQ(form->TabAdvancedMode->TabVisible(), mode.advanced);
    EXPECT_EQ(form->Scripts->TabVisible(), mode.scripts);
    for (const Rows& rows : scriptRows)
      for (int row = rows.first; row < rows.first + 3; ++row) {
        EXPECT_EQ(form->ChannelControls.RowCheck(rows.family, rows.index, row)->Visible(),
                  mode.rows);
        EXPECT_EQ(form->ChannelControls.RowEdit(rows.family, rows.index, row)->Visible(),
                  mode.rows);
      }
    EXPECT_TRUE(otherRow->Visible());
  }
  EXPECT_EQ(form->State().edits.ProjectModified, 0);  // a mode is no change of objects
}

TEST_F(WorkingModeTest, NoModeSelectedLeavesThePagesAsTheyAre) {
  Start(PluginProject{});
  form->Scripts->SetTabVisible(false);
  // Item -1 stands for no selection; ApplyWorkingMode then changes no tab, keeping advanced mode
  // shown and Scripts hidden as set above.
  form->workingMode.ComboBox15->SetItemIndex(-1);  // a blob that never stored a mode
  form->workingMode.ApplyWorkingMode();
  EXPECT_TRUE(form->TabAdvancedMode->TabVisible());
  EXPECT_FALSE(form->Scripts->TabVisible());
}

TEST_F(WorkingModeTest, AModeThatHidesTheShownPageMovesToTheNearestVisiblePage) {
  Start(PluginProject{});
  struct Case {
    TTabSheet* shown;
    int mode;
    TTabSheet* after;
  };
  const Case cases[] = {
      {form->Scripts, 1, form->TabAdvancedMode},
      {form->Scripts, 0, form->TabTemplates},
      {form->TabAdvancedMode, 0, form->TabTemplates},
      {form->Outputs, 0, form->Outputs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown->Name() + " " + std::to_string(c.mode));
    // Mode 2 first makes every page visible, so the page can be activated before the mode under
    // test hides it.
    user::SelectComboItem(*form->workingMode.ComboBox15, 2);
    user::ActivatePage(*form->PageControl, c.shown->PageIndex());
    // A hidden active page moves to the nearest visible one: Scripts to advanced mode under mode
    // 1, and to Templates under mode 0. Outputs is never hidden, so it stays.
    user::SelectComboItem(*form->workingMode.ComboBox15, c.mode);
    EXPECT_EQ(form->PageControl->ActivePage(), c.after);
  }
}

}  // namespace
