// The advanced-mode assistant driven as a user: starting a function claims a
// free script object, the wizard writes its script, the grid lists it and the
// remove button takes it away again.
#include <algorithm>

#include "ostrel/project/object_table.h"
#include "ostrel/project/script_object_search.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

// Index of the Advanced Mode page inside the main page control.
constexpr int kAdvancedPage = 6;

class AdvancedModeTest : public MainWindowTest {
 protected:
  // Each test starts from a default project with the Advanced Mode page already active, so its
  // combos, grid and buttons are live before the first click.
  void SetUp() override {
    MainWindowTest::SetUp();
    Start(PluginProject{});
    user::ActivatePage(*form->PageControl, kAdvancedPage);
  }

  // Output `output` (0..15) gets the channel type whose combo item reads `type`.
  void SetOutputType(int output, std::string_view type) {
    // Combo n belongs to output n-1, so output 0 uses Combo1.
    TComboBox& combo = Combo(output + 1);
    for (int item = 0; item < combo.Items().Count(); ++item) {
      std::string text = combo.Items()[item];
      while (text.ends_with(' ')) text.pop_back();
      if (text == type) return combo.SetItemIndex(item);
    }
    // FAIL only leaves this void helper; the calling test goes on and reports the failure.
    FAIL() << "Combo" << output + 1 << " offers no " << type;
  }

  // scriptClass 0, 1 and 2 pick the bit, byte and two-byte memo of the output's script group, the
  // same order as the DPT combo items.
  TMemo& Memo(int output, int scriptClass) {
    const int members[] = {ScriptMember::BitMemo, ScriptMember::ByteMemo,
                           ScriptMember::TwoBytesMemo};
    return *form->ChannelControls.Copy<TMemo>(PanelFamily::ScriptGroupControls,
                                              members[scriptClass], output);
  }

  TCheckBox& Check(ScriptObjectRow row) {
    return *form->ChannelControls.RowCheck(row.family, row.index, row.row);
  }
  TEdit& NameEdit(ScriptObjectRow row) {
    return *form->ChannelControls.RowEdit(row.family, row.index, row.row);
  }

  // The object row's part in a tick: a script row shows its memo while ticked and
  // drops the script when unticked; `refuse` stands for a full set of script slots.
  void ScriptRowHandling(ScriptObjectRow row, TMemo& memo, bool refuse = false) {
    TCheckBox* check = &Check(row);
    // The handler set here makes a tick show the memo and an untick hide it, clearing the lines
    // each time; with refuse set, a tick is undone at once, as happens when every script slot is
    // full.
    check->OnClick = [check, &memo, refuse](TObject*) {
      if (refuse && check->Checked()) return check->SetChecked(false);
      memo.SetVisible(check->Checked());
      memo.Lines().Clear();
    };
  }

  // A memo in use that holds `lines`.
  void WriteScript(TMemo& memo, const std::vector<std::string>& lines) {
    memo.SetVisible(true);
    memo.Lines().Clear();
    for (const std::string& line : lines) memo.Lines().Add(line);
  }

  // The function index goes to the function combo and the script class to the DPT combo, through
  // the user helper so their change handlers run.
  void Choose(int function, int scriptClass) {
    user::SelectComboItem(*form->advancedMode.ComboAM_Function, function);
    user::SelectComboItem(*form->advancedMode.ComboAM_DPT, scriptClass);
  }

  TControl& Wizard(int n) {
    return *form->RequireComponent<TControl>("GroupAM_Wizard" + std::to_string(n));
  }
  TControl& Button(int n) {
    return *form->RequireComponent<TControl>("SpeedButton" + std::to_string(n));
  }

  std::vector<std::string> Listed() const {
    return form->advancedMode.ListBoxAM->Items().ToVector();
  }
  // Row 0 holds the headings; the function rows start at 1, and each has four columns.
  std::vector<std::string> GridRow(int row) const {
    std::vector<std::string> cells;
    for (int col = 0; col < 4; ++col)
      cells.push_back(form->advancedMode.StringGrid1->Cells(col, row));
    return cells;
  }

  const std::vector<std::string> kAlarmHeader = {
      "__3:", "__Intruder_Alarm:", "__O6:", "__13Sec_7Times:", "__Alarm:"};
  const std::string kAlarmLine =
      "Comm Object: Alarm:    Function: Intruder_Alarm:    Output: O6:    Par1: 13Sec_7Times:";
};

// The grid has a heading row plus 20 function rows (RowCount 21), even when no function exists
// yet.
TEST_F(AdvancedModeTest, TheLoadListsTheFunctionsWithTheGridHeadings) {
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{"Object Name", "Function", "Output/Group Addr.",
                                                  "Parameter"}));
  EXPECT_EQ(form->advancedMode.StringGrid1->RowCount(), 21);
  EXPECT_TRUE(Listed().empty());
}

// DPT items 0, 1 and 2 suggest BitScript, ByteScript and 2_Bytes_Script as the object name.
TEST_F(AdvancedModeTest, ChoosingTheDptSuggestsTheClassName) {
  const char* names[] = {"BitScript", "ByteScript", "2_Bytes_Script"};
  for (int scriptClass = 0; scriptClass < 3; ++scriptClass) {
    user::SelectComboItem(*form->advancedMode.ComboAM_DPT, scriptClass);
    EXPECT_EQ(form->advancedMode.EditAM_OCName->Text(), names[scriptClass]);
  }
}

TEST_F(AdvancedModeTest, StairsLightIsWrittenIntoTheFreeBitObjectAndListed) {
  SetOutputType(0, "Binary");
  // For a binary output, row 2 is the bit object, row 3 the byte object and row 4 the two-byte
  // object, as the later tests use them.
  const ScriptObjectRow row{RowFamily::BinaryOutput, 0, 2};
  ScriptRowHandling(row, Memo(0, 0));
  Choose(0, 0);
  user::TypeText(*form->advancedMode.EditAM_OCName, "Hall light");
  user::Click(Button(1));

  // The wizard is open: the object is claimed and named as typed, and nothing can be saved.
  EXPECT_TRUE(Check(row).Checked());
  EXPECT_EQ(NameEdit(row).Text(), "Hall light");
  // The object row keeps the name as typed, but the wizard's name field has the blank turned into
  // "_": "Hall light" becomes "Hall_light".
  EXPECT_EQ(form->advancedMode.EditAM_OCName->Text(), "Hall_light");
  EXPECT_TRUE(Wizard(0).Visible());
  // While the wizard is open, the function box and Apply are disabled, so the project cannot be
  // saved with a half-written script.
  EXPECT_FALSE(form->advancedMode.GroupBox2->Enabled());
  EXPECT_FALSE(form->saveAndCloseButtons.Apply->Enabled());
  EXPECT_TRUE(dialogs.Log().empty());

  // Edit1 holds the delay in seconds; 40 becomes the parameter line "__40_Seconds:" and the body
  // line "sleep 40;".
  user::TypeText(*form->RequireComponent<TEdit>("Edit1"), "40");
  user::Click(Button(3));  // no output chosen: O1
  EXPECT_EQ(form->RequireComponent<TComboBox>("ComboBox8")->Text(), "O1");
  // The memo holds the five header lines, with function 0 written as "__1:", followed by the
  // script body built from the chosen output and delay.
  EXPECT_EQ(
      Memo(0, 0).Lines().ToVector(),
      (std::vector<std::string>{"__1:", "__Stairs_Light_NO_Retrigger:", "__O1:", "__40_Seconds:",
                                "__Hall_light:", "", "", "\tif (Param!=1)", "\tgoto exit;", "",
                                "switch_on O1;", "sleep 40;", "switch_off O1;", "exit:"}));
  EXPECT_FALSE(Wizard(0).Visible());
  EXPECT_TRUE(form->advancedMode.GroupBox2->Enabled());
  EXPECT_TRUE(form->saveAndCloseButtons.Apply->Enabled());
  EXPECT_EQ(Listed(), (std::vector<std::string>{
                          "Comm Object: Hall_light:    Function: Stairs_Light_NO_Retrigger:    "
                          "Output: O1:    Par1: 40_Seconds:"}));
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{
                            "Hall_light:", "Stairs_Light_NO_Retrigger:", "O1:", "40_Seconds:"}));
}

TEST_F(AdvancedModeTest, SearchTakesTheBlindPairsObjectThenTheNextFreeOutput) {
  SetOutputType(0, "Blinds");
  SetOutputType(2, "Binary");
  const ScriptObjectRow pairRow{RowFamily::BlindOutput, 0, 5};
  const ScriptObjectRow binaryRow{RowFamily::BinaryOutput, 2, 3};
  ScriptRowHandling(pairRow, Memo(0, 1));
  ScriptRowHandling(binaryRow, Memo(2, 1));
  // Each round picks function 3 with the Byte class, sets item 4 in ComboBox11 and finishes with
  // button 6; the first round takes the blind pair's Byte object and the second takes output 2's.
  for (int round = 0; round < 2; ++round) {
    Choose(3, 1);
    user::Click(Button(1));
    user::SelectComboItem(*form->RequireComponent<TComboBox>("ComboBox11"), 4);
    user::Click(Button(6));
  }
  EXPECT_TRUE(Check(pairRow).Checked());
  EXPECT_TRUE(Check(binaryRow).Checked());
  // Function 3 is written as "__4:", just as function 0 was written as "__1:" above.
  EXPECT_EQ(Memo(0, 1).Lines()[0], "__4:");
  EXPECT_EQ(Memo(2, 1).Lines()[0], "__4:");
  EXPECT_EQ(Listed().size(), 2u);
  // No name was typed, so the second function keeps the suggested class name.
  EXPECT_EQ(GridRow(2)[0], "ByteScript:");

  // Every Byte object is taken now.
  Choose(3, 1);
  // The answer is queued before the click because the message box is modal and is answered as soon
  // as it appears.
  dialogs.Answer(IDOK);
  user::Click(Button(1));
  ASSERT_EQ(dialogs.Log().size(), 1u);
  EXPECT_EQ(dialogs.Log()[0].text, "No Slots Free for this DPT Type");
}

TEST_F(AdvancedModeTest, NoFreeObjectOrNoClassShowsTheDptBoxAndClosesTheWizard) {
  SetOutputType(0, "Binary");
  // Row 4 is output 0's two-byte object; ticking it leaves no free object of that class.
  Check({RowFamily::BinaryOutput, 0, 4}).SetChecked(true);
  struct Case {
    const char* what;
    int scriptClass;
  };
  for (const Case& c : {Case{"2 Bytes object in use", 2}, Case{"no DPT chosen", -1}}) {
    SCOPED_TRACE(c.what);
    dialogs.ClearLog();
    user::SelectComboItem(*form->advancedMode.ComboAM_Function, 4);
    // SetItemIndex is used here instead of the user helper so that -1, meaning no selection, can
    // be set.
    form->advancedMode.ComboAM_DPT->SetItemIndex(c.scriptClass);
    dialogs.Answer(IDOK);
    user::Click(Button(1));
    ASSERT_EQ(dialogs.Log().size(), 1u);
    EXPECT_EQ(dialogs.Log()[0].text, "No Slots Free for this DPT Type");
    EXPECT_EQ(dialogs.Log()[0].caption, "Advanced Mode");
    EXPECT_EQ(dialogs.Log()[0].flags, static_cast<unsigned>(MB_OK));
    EXPECT_FALSE(Wizard(4).Visible());
    EXPECT_TRUE(form->advancedMode.GroupBox2->Enabled());
    EXPECT_TRUE(form->saveAndCloseButtons.Apply->Enabled());
  }
}

TEST_F(AdvancedModeTest, RefusedObjectShowsTheMoreFunctionsBoxAndKeepsTheTypedName) {
  SetOutputType(4, "Therm. Valve");
  const ScriptObjectRow row{RowFamily::Valve, 4, 3};
  WriteScript(Memo(4, 1), {"old script"});
  // With refuse set, the program's tick is undone by the row handler, which clears the old script
  // and leaves the typed name in the row's edit.
  ScriptRowHandling(row, Memo(4, 1), /*refuse=*/true);
  Choose(2, 1);
  // The key helper types ASCII only; the accented letter is put in as a paste would.
  form->advancedMode.EditAM_OCName->SetText("Caf\xE9 1");
  dialogs.Answer(IDOK);
  user::Click(Button(1));
  ASSERT_EQ(dialogs.Log().size(), 1u);
  EXPECT_EQ(dialogs.Log()[0].text, "No Slots Free for more advanced functions of this type");
  EXPECT_EQ(dialogs.Log()[0].caption, "Advanced Mode");
  EXPECT_EQ(dialogs.Log()[0].flags, static_cast<unsigned>(MB_OK));
  EXPECT_FALSE(Check(row).Checked());
  EXPECT_EQ(NameEdit(row).Text(), "Caf\xE9 1");
  EXPECT_EQ(Memo(4, 1).Lines().Count(), 0);
  // The name field replaces the non-ASCII byte and the blank with "_" each, so "Caf\xE9 1" becomes
  // "Caf__1".
  EXPECT_EQ(form->advancedMode.EditAM_OCName->Text(), "Caf__1");
  EXPECT_FALSE(Wizard(2).Visible());
  EXPECT_TRUE(form->saveAndCloseButtons.Apply->Enabled());
}

// Only the DPT is chosen; with no function selected, button 1 shows no box and claims no object.
TEST_F(AdvancedModeTest, NoFunctionChosenStartsNothing) {
  SetOutputType(0, "Binary");
  user::SelectComboItem(*form->advancedMode.ComboAM_DPT, 0);
  user::Click(Button(1));
  EXPECT_TRUE(dialogs.Log().empty());
  EXPECT_FALSE(Check({RowFamily::BinaryOutput, 0, 2}).Checked());
  EXPECT_TRUE(form->saveAndCloseButtons.Apply->Enabled());
}

// A memo is listed only when it is visible and its first five lines all start with "__"; the memos
// of outputs 2, 3 and 6 fail one rule each, and the remaining two come out in output order.
TEST_F(AdvancedModeTest, ListShowsVisibleMemosWithAFullHeaderInOutputAndClassOrder) {
  std::vector<std::string> fishHeader = {"__1:", "__F:", "__O1:", "__P:", "__Fish:"};
  WriteScript(Memo(5, 2), fishHeader);
  WriteScript(Memo(1, 0), kAlarmHeader);
  WriteScript(Memo(2, 0), {"__1:", "__F:", "__O1:", "__P:"});        // four lines
  WriteScript(Memo(3, 0), {"1:", "__F:", "__O1:", "__P:", "__N:"});  // no "__" first
  WriteScript(Memo(6, 0), kAlarmHeader);
  Memo(6, 0).SetVisible(false);  // its object is not in use
  form->advancedMode.RefreshAdvancedFunctions();
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{
                kAlarmLine, "Comm Object: Fish:    Function: F:    Output: O1:    Par1: P:"}));
  EXPECT_EQ(GridRow(1),
            (std::vector<std::string>{"Alarm:", "Intruder_Alarm:", "O6:", "13Sec_7Times:"}));
  EXPECT_EQ(GridRow(2), (std::vector<std::string>{"Fish:", "F:", "O1:", "P:"}));
  EXPECT_EQ(GridRow(3), (std::vector<std::string>{"", "", "", ""}));

  // A grid row selects its list line; a row past the entries selects none.
  user::ClickGridCell(*form->advancedMode.StringGrid1, 1, 2);
  EXPECT_EQ(form->advancedMode.ListBoxAM->ItemIndex(), 1);
  user::ClickGridCell(*form->advancedMode.StringGrid1, 1, 5);
  EXPECT_EQ(form->advancedMode.ListBoxAM->ItemIndex(), -1);
}

TEST_F(AdvancedModeTest, GridShowsTheFirstTwentyFunctionsAndTheListAllOfThem) {
  for (int n = 0; n < 22; ++n) {
    std::vector<std::string> header = kAlarmHeader;
    header[4] = "__F" + std::to_string(n) + ":";
    // n / 3 and n % 3 spread the 22 functions over the three memos of outputs 0 to 7, in the order
    // the listing walks them.
    WriteScript(Memo(n / 3, n % 3), header);
  }
  form->advancedMode.RefreshAdvancedFunctions();
  EXPECT_EQ(Listed().size(), 22u);
  EXPECT_EQ(form->advancedMode.StringGrid1->RowCount(), 21);
  // Grid rows 1 to 20 show F0 to F19; F20 and F21 appear only in the list.
  EXPECT_EQ(GridRow(20)[0], "F19:");
}

TEST_F(AdvancedModeTest, RemoveClearsEveryMemoWithTheSameLineAndReleasesTheirObjects) {
  SetOutputType(0, "Binary");
  SetOutputType(8, "Fancoil");
  const ScriptObjectRow binaryRow{RowFamily::BinaryOutput, 0, 2};
  const ScriptObjectRow fanCoilRow{RowFamily::FanCoil, 1, 10};
  ScriptRowHandling(binaryRow, Memo(0, 0));
  ScriptRowHandling(fanCoilRow, Memo(8, 2));
  Check(binaryRow).SetChecked(true);
  Check(fanCoilRow).SetChecked(true);
  WriteScript(Memo(0, 0), kAlarmHeader);
  // Two memos get the same header and so produce the same list line; removal matches by that line,
  // so both are cleared and both rows unticked, while "Other" stays.
  WriteScript(Memo(8, 2), kAlarmHeader);
  std::vector<std::string> other = kAlarmHeader;
  other[4] = "__Other:";
  WriteScript(Memo(4, 1), other);
  form->advancedMode.RefreshAdvancedFunctions();
  ASSERT_EQ(Listed().size(), 3u);

  user::ClickGridCell(*form->advancedMode.StringGrid1, 0, 1);
  user::Click(Button(2));
  EXPECT_EQ(Memo(0, 0).Lines().Count(), 0);
  EXPECT_EQ(Memo(8, 2).Lines().Count(), 0);
  EXPECT_FALSE(Check(binaryRow).Checked());
  EXPECT_FALSE(Check(fanCoilRow).Checked());
  EXPECT_EQ(Listed().size(), 1u);
  EXPECT_EQ(GridRow(1)[0], "Other:");
}

TEST_F(AdvancedModeTest, RemoveOnARowWithoutEntryDoesNothing) {
  // No refresh has run since this memo was written, so the grid has no entry for row 1 and removal
  // finds nothing to take.
  WriteScript(Memo(0, 0), kAlarmHeader);  // written after the last listing
  user::Click(Button(2));
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(Memo(0, 0).Lines().Count(), 5);
}

TEST_F(AdvancedModeTest, WrittenFunctionUsesARealObjectAndIsCompiledAndStoredAtTheSave) {
  SetOutputType(0, "Binary");
  const ScriptObjectRow row{RowFamily::BinaryOutput, 0, 3};
  // RowObjectKey gives the object key for output 0's byte row; the start of the wizard creates
  // that object in the blob's one-byte range before any script exists.
  const ObjectKey key = RowObjectKey(row.family, row.index, row.row);
  Choose(3, 1);
  user::Click(Button(1));
  EXPECT_TRUE(ObjectExists(form->Data().blob, ObjectRange::OneByte, key));
  user::Click(Button(6));
  EXPECT_TRUE(Memo(0, 1).Visible());
  ASSERT_EQ(Listed().size(), 1u);

  dialogs.Answer(IDYES);  // the caution about changed objects
  user::Click(*form->saveAndCloseButtons.Apply);
  // The save sends one message more than the load did, and the window closes once that message is
  // stored.
  server.waitForMessages(loadMessages + 1, kPatience);
  RunUntil([&] { return !form->Visible(); });
  // The only logged box is the changed-objects caution, so compiling the script reported no error.
  ASSERT_EQ(dialogs.Log().size(), 1u);  // no compile error
  std::string sent;
  for (const Bytes& message : server.received())
    if (message[PipeOffset::Command] == CmdStoreBlob) sent.assign(message.begin(), message.end());
  EXPECT_NE(sent.find("__Delay_ON_Delay_OFF:"), std::string::npos);
}

TEST_F(AdvancedModeTest, RemoveReleasesTheObjectOfTheTable) {
  SetOutputType(0, "Binary");
  const ObjectKey key = RowObjectKey(RowFamily::BinaryOutput, 0, 2);
  Choose(0, 0);
  user::Click(Button(1));
  user::Click(Button(3));
  // Finishing the stairs-light wizard creates the bit object in the blob; removing the function
  // deletes it again and hides the memo.
  ASSERT_TRUE(ObjectExists(form->Data().blob, ObjectRange::OneBit, key));
  user::ClickGridCell(*form->advancedMode.StringGrid1, 0, 1);
  user::Click(Button(2));
  EXPECT_FALSE(ObjectExists(form->Data().blob, ObjectRange::OneBit, key));
  EXPECT_FALSE(Memo(0, 0).Visible());
  EXPECT_TRUE(Listed().empty());
}

}  // namespace
