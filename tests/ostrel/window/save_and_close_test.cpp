// Save and Cancel clicked in the headless window: what reaches the plug-in and
// when the window stays open.
#include "tests/ostrel/main_window_fixture.h"

namespace {

class SaveAndCloseTest : public MainWindowTest {};

TEST_F(SaveAndCloseTest, SaveClickedSendsTheBlobThenEndsTheExchangeAndCloses) {
  Start(PluginProject{});
  user::Click(*form->saveAndCloseButtons.Apply);
  // The expected order is the blob store first, then the end of the exchange; no other command may
  // come between them.
  EXPECT_EQ(SentAfterLoad(2), (std::vector<std::uint8_t>{CmdStoreBlob, CmdEndExchange}));
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(server.waitUntilClientGone(kPatience));
}

TEST_F(SaveAndCloseTest, CancelClickedSendsOnlyTheEndOfTheExchange) {
  Start(PluginProject{});
  // Even with the project marked modified, Cancel is expected to send no blob, only the end of the
  // exchange.
  form->State().edits.ProjectModified = 1;
  user::Click(*form->saveAndCloseButtons.Cancel);
  EXPECT_EQ(SentAfterLoad(1), (std::vector<std::uint8_t>{CmdEndExchange}));
  EXPECT_FALSE(form->Visible());
}

TEST_F(SaveAndCloseTest, CautionAnsweredNoKeepsTheWindowOpenWithNothingSent) {
  Start(PluginProject{});
  form->State().edits.ProjectModified = 1;
  // With ProjectModified set, Apply is expected to ask the caution question first; IDNO is queued
  // as its answer, so the save must stop there.
  dialogs.Answer(IDNO);
  user::Click(*form->saveAndCloseButtons.Apply);
  ASSERT_EQ(dialogs.Log().size(), 1u);
  EXPECT_EQ(dialogs.Log()[0].text,
            "By this change, communication object or group associations are removed or changed. "
            "Do you really want to continue?");
  EXPECT_EQ(dialogs.Log()[0].caption, "Caution");
  EXPECT_EQ(dialogs.Log()[0].flags, static_cast<unsigned>(MB_YESNO));  // Yes and No, no icon
  EXPECT_TRUE(SentAfterLoad(0).empty());
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->saveAndCloseButtons.Apply->Enabled());
}

TEST_F(SaveAndCloseTest, UnreadBlobRefusesTheSaveButCancelStillLeaves) {
  PluginProject project;
  // A blob reply of kShortMessageSize makes the load fail to read the blob, yet the page control
  // is still expected to be enabled afterwards.
  project.blobReplySize = kShortMessageSize;
  Start(project);
  EXPECT_TRUE(Logged("Blob reading error"));
  EXPECT_TRUE(form->PageControl->Enabled());

  // The refusal box is answered with IDOK; nothing may be sent for Apply, and Cancel must still
  // end the exchange afterwards.
  dialogs.Answer(IDOK);
  user::Click(*form->saveAndCloseButtons.Apply);
  ASSERT_EQ(dialogs.Log().size(), 1u);
  EXPECT_NE(dialogs.Log()[0].text.find("could not be read"), String::npos);
  EXPECT_TRUE(SentAfterLoad(0).empty());

  user::Click(*form->saveAndCloseButtons.Cancel);
  EXPECT_EQ(SentAfterLoad(1), (std::vector<std::uint8_t>{CmdEndExchange}));
}

}  // namespace
