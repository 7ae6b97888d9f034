// The main window headless, with the scripted peer as the plug-in: what the load
// shows, and what Save and Cancel send when the user clicks them.
#include "common/settings.h"
#include "tests/ostrel/main_window_fixture.h"

namespace {

// Five load messages match the five commands PluginProject::Serve answers: blob, list A, list B,
// associations and flag table. The flags 0x5F checked at the end are the flag table's entry, not
// the 0x4F the object was allocated with, so the load takes a record's flags from that table.
TEST_F(MainWindowTest, LoadShowsTheDevicesModelAndLeavesTheWindowEditable) {
  Start(PluginProject{});

  EXPECT_EQ(loadMessages, 5u);
  EXPECT_EQ(form->Caption(), "KNX VESPRA");
  EXPECT_TRUE(form->Showing());
  EXPECT_EQ(form->Width(), 1220);  // the 16-output model's width
  EXPECT_EQ(form->Height(), 702);
  EXPECT_EQ(form->Apply->Left(), 1220 - 192);
  EXPECT_EQ(form->Cancel->Left(), 1220 - 101);
  EXPECT_TRUE(form->ModelCombo->Showing());
  EXPECT_TRUE(form->Label48->Showing());
  // PluginProject writes kModel into the blob's model byte, so the combo's index follows the
  // loaded blob.
  EXPECT_EQ(form->ModelCombo->ItemIndex(), PluginProject::kModel);
  // Model 4 has 16 outputs, so combos 1 to 16 show and 17 to 32 stay hidden; each starts at item
  // 0, the "<NA>" entry of every channel list.
  for (int n = 1; n <= 32; ++n) {
    EXPECT_EQ(Combo(n).Visible(), n <= 16) << n;
    EXPECT_EQ(Combo(n).ItemIndex(), 0) << n;
  }
  EXPECT_TRUE(Logged("Connecting..."));
  EXPECT_TRUE(Logged("Blob OK"));
  // After a good load the pages take input, the bar is hidden and no edit is marked, so a Save
  // right away asks no question.
  EXPECT_TRUE(form->PageControl->Enabled());
  EXPECT_FALSE(form->ProgressBar1->Visible());
  EXPECT_TRUE(form->Apply->Enabled() && form->Cancel->Enabled());
  EXPECT_FALSE(form->Notification->TabVisible());
  EXPECT_FALSE(form->Debug->TabVisible());
  EXPECT_EQ(form->State().edits.ProjectModified, 0);
  EXPECT_EQ(form->Data().blob.record(0).flags(), 0x5F);
}

// Each pass builds a fresh TForm1 without running the load; "-dw" on the command line makes it 1
// by 1 instead of 800 wide, and either way it is not yet visible.
TEST_F(MainWindowTest, ConstructorSetsColoursTabsAndStartSizeAndHidesTheHiddenRun) {
  constexpr TColor kBackground = 0xF5F0E6;  // blue F5, green F0, red E6
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    Startup().commandLine = hidden ? "-dw" : "";
    form = new TForm1(nullptr, pipe);  // no OnCreate: nothing opens the pipe

    EXPECT_EQ(form->Color(), kBackground);
    EXPECT_EQ(form->PageControl->Color(), kBackground);
    for (const TPageControl* pages : {form->PageControl, form->AluPageControl}) {
      EXPECT_EQ(pages->TabHeight(), 25);
      EXPECT_EQ(pages->TabWidth(), 90);
    }
    EXPECT_EQ(form->Width(), hidden ? 1 : 800);
    if (hidden) {
      EXPECT_EQ(form->Height(), 1);
    }
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(form->State().ScriptCheckName.empty());
    EXPECT_TRUE(form->State().ScriptCheckResult.empty());
    // Timer2 repaints every 500 ms from the start; Timer3 waits for the loader's arming.
    EXPECT_TRUE(form->Timer2->Enabled());
    EXPECT_EQ(form->Timer2->Interval(), 500);
    EXPECT_EQ(form->Timer3->Interval(), 0);
    delete form;
    form = nullptr;
  }
}

// The step adds ten and keeps 100 as the last value; only a bar already at 100 starts over, so 100
// gives 10, 0 gives 10, 50 gives 60 and 90 gives 100.
TEST_F(MainWindowTest, StepProgressShowsTheBarAndAdvancesItByTenWrappingAtTheEnd) {
  Start(PluginProject{});
  const std::pair<int, int> cases[] = {{100, 10}, {0, 10}, {50, 60}, {90, 100}};
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before);
    form->ProgressBar1->SetVisible(false);
    form->ProgressBar1->SetPosition(before);
    form->StepProgress();
    EXPECT_TRUE(form->ProgressBar1->Visible());
    EXPECT_EQ(form->ProgressBar1->Position(), after);
  }
}

// Once the load has run, activating the window must not arm Timer3 again, and a stray tick only
// sets the size: the peer has still read just the load's messages.
TEST_F(MainWindowTest, TheLoaderNeverRunsTwice) {
  Start(PluginProject{});
  EXPECT_EQ(form->Timer3->Interval(), 0);
  form->FormActivate(form);
  EXPECT_EQ(form->Timer3->Interval(), 0);
  form->Timer3Timer(form->Timer3);  // a late tick only sizes the window
  EXPECT_EQ(form->Width(), 1224);
  EXPECT_EQ(form->Height(), 702);
  EXPECT_EQ(server.received().size(), loadMessages);
}

TEST_F(MainWindowTest, AMissingBaggageFolderIsShownOnTheTemplatesPage) {
  // The folder is looked up during the load, so the variable is set before Start and removed right
  // after it, before any later test runs.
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

// No edit is marked after the load, so Save asks nothing and sends only the blob and the end; the
// program then drops its pipe, which the peer sees as the client gone.
TEST_F(MainWindowTest, SaveClickedSendsTheBlobThenEndsTheExchangeAndCloses) {
  Start(PluginProject{});
  user::Click(*form->Apply);
  EXPECT_EQ(SentAfterLoad(2), (std::vector<std::uint8_t>{CmdStoreBlob, CmdEndExchange}));
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(server.waitUntilClientGone(kPatience));
}

TEST_F(MainWindowTest, CancelClickedSendsOnlyTheEndOfTheExchange) {
  Start(PluginProject{});
  // Even with the project marked changed, Cancel neither asks nor sends any data.
  form->State().edits.ProjectModified = 1;
  user::Click(*form->Cancel);
  EXPECT_EQ(SentAfterLoad(1), (std::vector<std::uint8_t>{CmdEndExchange}));
  EXPECT_FALSE(form->Visible());
}

TEST_F(MainWindowTest, CautionAnsweredNoKeepsTheWindowOpenWithNothingSent) {
  Start(PluginProject{});
  // A marked change makes Save ask first; the queued IDNO answer stops it before anything is
  // written and leaves Apply enabled for another try.
  form->State().edits.ProjectModified = 1;
  dialogs.Answer(IDNO);
  user::Click(*form->Apply);
  ASSERT_EQ(dialogs.Log().size(), 1u);
  EXPECT_EQ(dialogs.Log()[0].text,
            "By this change, communication object or group associations are removed or changed. "
            "Do you really want to continue?");
  EXPECT_EQ(dialogs.Log()[0].caption, "Caution");
  EXPECT_EQ(dialogs.Log()[0].flags, static_cast<unsigned>(MB_YESNO));  // Yes and No, no icon
  EXPECT_TRUE(SentAfterLoad(0).empty());
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->Apply->Enabled());
}

TEST_F(MainWindowTest, UnreadBlobRefusesTheSaveButCancelStillLeaves) {
  PluginProject project;
  // Cutting the blob reply to kShortMessageSize leaves the blob unread; the load logs the error
  // but still opens the pages.
  project.blobReplySize = kShortMessageSize;
  Start(project);
  EXPECT_TRUE(Logged("Blob reading error"));
  EXPECT_TRUE(form->PageControl->Enabled());

  // The refusal is a box answered with OK; afterwards Cancel still ends the exchange as usual.
  dialogs.Answer(IDOK);
  user::Click(*form->Apply);
  ASSERT_EQ(dialogs.Log().size(), 1u);
  EXPECT_NE(dialogs.Log()[0].text.find("could not be read"), String::npos);
  EXPECT_TRUE(SentAfterLoad(0).empty());

  user::Click(*form->Cancel);
  EXPECT_EQ(SentAfterLoad(1), (std::vector<std::uint8_t>{CmdEndExchange}));
}

TEST_F(MainWindowTest, HiddenRunNeverShowsTheWindow) {
  Start(PluginProject{}, true);
  EXPECT_FALSE(form->Visible());
  // Waiting for one message and then asserting exactly one checks that the end arrived and was the
  // only message by then.
  ASSERT_TRUE(server.waitForMessages(1, kPatience));
  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);  // no data asked for, only the end
  EXPECT_EQ(received[0][0], CmdEndExchange);
}

TEST_F(MainWindowTest, ConvertOnTheDebugPageChecksTheScriptThroughTheCompiler) {
  Start(PluginProject{});
  form->Debug->SetTabVisible(true);
  user::ActivatePage(*form->PageControl, form->Debug->PageIndex());
  struct Case {
    const char* script;
    const char* firstError;
    std::size_t boxes;
    const char* result;
  };
  const Case cases[] = {
      {"enciende o1;", "No Errors", 0, ""},
      {"var1 = 1\r\nvar2 = 2;", "Error line(", 1, "Error"},
  };
  // The result and the dialog log are cleared for each case, so the second case cannot pass on the
  // first one's leftovers, and an OK answer is queued only where an error box is expected. rfind
  // with position 0 tests that the first error line starts with the expected text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    dialogs.ClearLog();
    form->State().ScriptCheckResult.clear();
    if (c.boxes) dialogs.Answer(IDOK);
    form->MemoScriptTemp->SetText(c.script);
    user::Click(*form->Button4);
    ASSERT_GE(form->MemoErrorList->Lines().Count(), 1);
    EXPECT_EQ(form->MemoErrorList->Lines()[0].rfind(c.firstError, 0), 0u);
    EXPECT_EQ(dialogs.Log().size(), c.boxes);
    EXPECT_EQ(form->State().ScriptCheckResult, c.result);
  }
}

TEST_F(MainWindowTest, ModelComboOffersTheSixModelsInTheTablesOrder) {
  Start(PluginProject{});
  std::vector<String> models;
  // Items are compared to DeviceModels() in table order, so reordering the table reorders the
  // combo.
  for (const DeviceModel& model : DeviceModels()) models.emplace_back(model.itemText);
  EXPECT_EQ(form->ModelCombo->Items().ToVector(), models);
  EXPECT_EQ(form->Label48->Caption(), "Model selection");
}

TEST_F(MainWindowTest, ChannelCombosOfferTheTypesThatFitTheirPlace) {
  Start(PluginProject{});
  using Items = std::vector<String>;
  const Items fanCoilPlace{"<NA>", "Binary ", "Blinds", "Fancoil", "Therm. Valve"};
  const Items evenOutput{"<NA>", "Binary", "Therm. Valve"};
  const Items oddOutput{"<NA>", "Binary", "Blinds", "Therm. Valve"};
  const Items oddInput{"<NA>", "Binary", "Blinds", "Dimmer"};
  const Items evenInput{"<NA>", "Binary", "Dimmer"};
  // Combos 1 and 9 get the fan-coil list; the other combos up to 16 are outputs and 17 to 32 are
  // inputs, split by parity. For example, combo 10 expects "<NA>", "Binary", "Therm. Valve", and
  // combo 17 adds "Blinds" and "Dimmer" after "<NA>", "Binary". The fan-coil list's "Binary "
  // keeps its trailing space, which the exact compare checks.
  for (int n = 1; n <= 32; ++n) {
    const Items& expected = n == 1 || n == 9 ? fanCoilPlace
                            : n <= 16        ? (n % 2 == 0 ? evenOutput : oddOutput)
                                             : (n % 2 == 1 ? oddInput : evenInput);
    EXPECT_EQ(Combo(n).Items().ToVector(), expected) << "Combo" << n;
    // Tags are zero-based: combo n carries n - 1.
    EXPECT_EQ(Combo(n).Tag(), n - 1);
  }
}

}  // namespace
