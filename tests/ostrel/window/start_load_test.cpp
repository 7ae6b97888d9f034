// The start-up load in the headless window: what the window shows once the
// loader has run, how it is built, and that the load runs once.
#include "tests/ostrel/main_window_fixture.h"

namespace {

class StartLoadTest : public MainWindowTest {};

TEST_F(StartLoadTest, LoadShowsTheDevicesModelAndLeavesTheWindowEditable) {
  Start(PluginProject{});

  EXPECT_EQ(loadMessages, 5u);
  EXPECT_EQ(form->Caption(), "KNX VESPRA");
  EXPECT_TRUE(form->Showing());
  EXPECT_EQ(form->Width(), 1220);  // the 16-output model's width
  EXPECT_EQ(form->Height(), 702);
  EXPECT_EQ(form->saveAndCloseButtons.Apply->Left(), 1220 - 192);
  EXPECT_EQ(form->saveAndCloseButtons.Cancel->Left(), 1220 - 101);
  EXPECT_TRUE(form->modelSelection.ModelCombo->Showing());
  EXPECT_TRUE(form->modelSelection.Label48->Showing());
  EXPECT_EQ(form->modelSelection.ModelCombo->ItemIndex(), PluginProject::kModel);
  for (int n = 1; n <= 32; ++n) {
    EXPECT_EQ(Combo(n).Visible(), n <= 16) << n;
    EXPECT_EQ(Combo(n).ItemIndex(), -1) << n;  // the blob's type bytes were never set
  }
  EXPECT_TRUE(Logged("Connecting..."));
  EXPECT_TRUE(Logged("Blob OK"));
  EXPECT_TRUE(form->PageControl->Enabled());
  EXPECT_FALSE(form->progressDisplay.ProgressBar1->Visible());
  EXPECT_TRUE(form->saveAndCloseButtons.Apply->Enabled() &&
              form->saveAndCloseButtons.Cancel->Enabled());
  EXPECT_FALSE(form->Notification->TabVisible());
  EXPECT_FALSE(form->Debug->TabVisible());
  EXPECT_EQ(form->State().edits.ProjectModified, 0);
  EXPECT_EQ(form->Data().blob.record(0).flags(), 0x5F);
}

TEST_F(StartLoadTest, ConstructorSetsColoursTabsAndStartSizeAndHidesTheHiddenRun) {
  constexpr TColor kBackground = 0xF5F0E6;  // blue F5, green F0, red E6
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    Startup().commandLine = hidden ? "-dw" : "";
    form = new TForm1(nullptr, pipe);  // no OnCreate: nothing opens the pipe

    EXPECT_EQ(form->Color(), kBackground);
    EXPECT_EQ(form->PageControl->Color(), kBackground);
    EXPECT_EQ(form->RequireComponent<TPanel>("HeaderPanel")->Color(), 0x593A1F);
    EXPECT_EQ(form->RequireComponent<TLabel>("TitleLabel")->Caption(), "KNX VESPRA");
    for (const TPageControl* pages : {form->PageControl, form->functionGroups.AluPageControl}) {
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
    EXPECT_TRUE(form->startLoad.Timer2->Enabled());
    EXPECT_EQ(form->startLoad.Timer2->Interval(), 500);
    EXPECT_EQ(form->startLoad.Timer3->Interval(), 0);
    delete form;
    form = nullptr;
  }
}

TEST_F(StartLoadTest, TheLoaderNeverRunsTwice) {
  Start(PluginProject{});
  EXPECT_EQ(form->startLoad.Timer3->Interval(), 0);
  form->FormActivate(form);
  EXPECT_EQ(form->startLoad.Timer3->Interval(), 0);
  form->Timer3Timer(form->startLoad.Timer3);  // a late tick only sizes the window
  EXPECT_EQ(form->Width(), 1224);
  EXPECT_EQ(form->Height(), 702);
  EXPECT_EQ(server.received().size(), loadMessages);
}

// The window is filled from the stream as the load fills it, and the image of
// the hall light's module page, the script header and the parameter page goes out.
TEST_F(StartLoadTest, HiddenRunNeverShowsTheWindowAndSendsTheImageItBuilt) {
  Start(PluginProject{}, true);
  EXPECT_FALSE(form->Visible());
  ASSERT_TRUE(server.waitForMessages(5, kPatience));
  std::vector<std::uint8_t> codes;
  for (const Bytes& message : server.received()) codes.push_back(message[0]);
  EXPECT_EQ(codes, (std::vector<std::uint8_t>{CmdGetBlob, CmdWriteWindow, CmdWriteWindow,
                                              CmdCloseConnection, CmdEndExchange}));
  EXPECT_EQ(server.received()[1][PipeOffset::Payload + 5], 4);  // the output module's kind
  EXPECT_EQ(form->State().exitStatus, 0);
  EXPECT_EQ(form->modelSelection.ModelCombo->ItemIndex(), PluginProject::kModel);
}

}  // namespace
