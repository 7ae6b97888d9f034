// The start-up load against the scripted plug-in: what it asks for, in which
// order, and what the program holds afterwards.
#include "tests/ostrel/session_fixture.h"

using namespace project;

namespace {

// The requests every load sends, in this order. The end of the exchange follows only once the
// window closes.
const std::vector<std::uint8_t> kLoadRequests{CmdGetBlob, CmdGetListA, CmdGetListB,
                                              CmdGetAssociations, CmdGetFlagTable};

TEST(LoadSequence, AsksForBlobListsAssociationsFlagsInOrderAndFillsTheProject) {
  PluginProject project;
  ProgramRun run(project);
  // A baggage folder that exists adds nothing to the log, so the exact log compared below holds.
  run.state.baggage = {"/opt/EIBA sc/Baggage/131/", true};
  run.Load();

  EXPECT_EQ(run.Commands(), kLoadRequests);
  EXPECT_EQ(run.window.log, (std::vector<std::string>{"Connecting...", "Blob OK"}));
  // Each load request is a short message, unlike the hidden run's blob request, which fills a
  // whole message.
  for (const Bytes& request : run.server.received()) EXPECT_EQ(request.size(), kShortMessageSize);
  EXPECT_TRUE(run.data->loaded.everyLoadSucceeded());
  EXPECT_EQ(run.window.log.front(), "Connecting...");
  EXPECT_TRUE(run.window.logged("Blob OK"));
  EXPECT_EQ(run.data->blob.record(0).name(), "Hall light");
  // The record's flags are 0x5F, taken from the flag table that is read last, so they replace the
  // flags stored in the blob.
  EXPECT_EQ(run.data->blob.record(0).flags(), 0x5F);  // ETS3's flags win over the blob's
  EXPECT_EQ(run.data->associations.groupAddress(0), 0x0801);
  EXPECT_EQ(run.window.model, PluginProject::kModel);
  EXPECT_EQ(run.state.counts.OutputCount, 16);
  EXPECT_TRUE(run.window.laidOut);
  // The caption switches to the loading text and back again.
  EXPECT_EQ(run.window.captions,
            (std::vector<std::string>{kWindowCaption, "Loading.................", kWindowCaption}));
  EXPECT_EQ(run.window.cursorBusy, (std::vector<bool>{true, false}));  // around the lists
  EXPECT_TRUE(run.window.progressComplete);
  EXPECT_TRUE(run.window.pageControlEnabled);
  EXPECT_TRUE(run.window.applyEnabled && run.window.cancelEnabled);
  EXPECT_FALSE(run.window.closed);
}

TEST(LoadSequence, LeavesThePlugInItsPausesBeforeTheRequestsAndAfterEachListRead) {
  PluginProject project;
  ProgramRun run(project);
  run.Load();
  // One pause is recorded per pipe step. The start pause and the blob pause come first, then 0 for
  // the blob request itself, and then a write pause before each of the next four requests. Only
  // list A and list B add a read pause after their reply.
  const std::vector<DWORD> pauses{kLoaderStartPauseMs,
                                  kBlobRequestPauseMs,
                                  0,  // the blob request itself
                                  kWritePauseMs,
                                  kListReadPauseMs,  // list A
                                  kWritePauseMs,
                                  kListReadPauseMs,  // list B
                                  kWritePauseMs,
                                  kWritePauseMs};  // associations, flags
  EXPECT_EQ(run.pipe.pauses, pauses);
}

TEST(LoadSequence, AMissingBaggageFolderIsLoggedAndTheLoadGoesOn) {
  PluginProject project;
  ProgramRun run(project);
  // The false flag marks the folder as absent.
  run.state.baggage = {"/nowhere/EIBA sc/Baggage/131/", false};
  run.Load();
  EXPECT_TRUE(run.window.logged(
      "Baggage folder not found: /nowhere/EIBA sc/Baggage/131/ (templates and updates are off)"));
  EXPECT_TRUE(run.data->loaded.everyLoadSucceeded());
}

TEST(LoadSequence, ChangesMadeByTheLoadItselfAreNotEdits) {
  PluginProject project;
  ProgramRun run(project);
  // Starts non-zero to show that the load clears it.
  run.state.edits.ObjectNamesModified = 1;
  run.Load();
  EXPECT_EQ(run.state.edits.ProjectModified, 0);  // the combos' reset set it
  EXPECT_EQ(run.state.edits.ObjectNamesModified, 0);
}

TEST(LoadSequence, NotifyChoiceFollowsTheBlobsTransmitFlagOfNotifiableObjects) {
  PluginProject project;
  // A second object whose flags 0x0F differ from the first's 0x4F only in bit 0x40. Object class 1
  // makes it one whose notify choice comes from the blob.
  ASSERT_TRUE(AllocateObject(*project.blob, ObjectRange::OneBit, {4, 1, 1}, "Quiet", 0x0F));
  project.blob->record(1).setObjectClass(1);
  ProgramRun run(project);
  run.Load();
  EXPECT_EQ(run.data->notify.get({4, 1, 0}), true);   // 0x4F transmits
  EXPECT_EQ(run.data->notify.get({4, 1, 1}), false);  // 0x0F does not
  EXPECT_EQ(run.data->notify.get({4, 3, 7}), true);   // no object: on
}

TEST(LoadSequence, ShortBlobReplyIsAReadingErrorAndOnlyCancelLeaves) {
  PluginProject project;
  // A reply only as long as a short message cannot hold the blob.
  project.blobReplySize = kShortMessageSize;
  ProgramRun run(project);
  run.Load();

  EXPECT_EQ(run.Commands(), kLoadRequests);  // the load goes on
  EXPECT_TRUE(run.window.logged("Blob reading error"));
  EXPECT_FALSE(run.data->loaded.blob);
  // A free first record shows that nothing from the rejected reply was taken.
  EXPECT_TRUE(run.data->blob.record(0).isFree());
  EXPECT_TRUE(run.window.pageControlEnabled);

  // Saving with unread data only shows the box: the window stays open and nothing is sent.
  SaveAndClose(run.session);
  ASSERT_EQ(run.window.boxes.size(), 1u);
  EXPECT_EQ(run.window.boxes[0].first, kUnreadDataText);
  EXPECT_FALSE(run.window.closed);
  EXPECT_TRUE(run.window.applyEnabled);
  EXPECT_TRUE(run.SentAfterLoad().empty());

  // Closing sends exactly one message, the end of the exchange. SentAfterLoad(1) waits for it.
  run.window.CloseWindow();
  EXPECT_EQ(run.SentAfterLoad(1), (std::vector<std::uint8_t>{CmdEndExchange}));
  EXPECT_TRUE(run.window.closed);
}

TEST(LoadSequence, OnlyAWholeBlobReplyIsTaken) {
  struct Case {
    std::size_t replySize;
    const char* logged;
  };
  // A short message, a message that holds the whole blob but stops there, one byte short of a full
  // message, and an exact full message; only the last is taken.
  const Case cases[] = {
      {kShortMessageSize, "Blob reading error"},
      {PipeOffset::Payload + kDeviceBlobSize, "Blob reading error"},
      {kPipeMessageSize - 1, "Blob reading error"},
      {kPipeMessageSize, "Blob OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replySize);
    PluginProject project;
    project.blobReplySize = c.replySize;
    ProgramRun run(project);
    run.state.baggage = {"/opt/EIBA sc/Baggage/131/", true};
    run.Load();
    const bool whole = c.replySize == kPipeMessageSize;
    EXPECT_EQ(run.window.log, (std::vector<std::string>{"Connecting...", c.logged}));
    EXPECT_EQ(run.data->loaded.blob, whole);
    EXPECT_EQ(run.data->blob.record(0).isFree(), !whole);
    EXPECT_EQ(run.Commands(), kLoadRequests);
  }
}

TEST(LoadSequence, CloseAskedForDuringTheLoadIsCarriedOutAfterIt) {
  PluginProject project;
  ProgramRun run(project);
  bool asked = false;
  // onPump runs each time the load pumps messages. The test acts once, as soon as the first
  // request has reached the server.
  run.window.onPump = [&] {
    if (asked || run.server.received().empty()) return;  // the blob request is out
    asked = true;
    // Apply and Cancel stay disabled while the load runs.
    EXPECT_FALSE(run.window.applyEnabled);
    EXPECT_FALSE(run.window.cancelEnabled);
    SaveAndClose(run.session);
    run.window.CloseWindow();
    // The close is only noted during the load and is carried out once it ends.
    EXPECT_FALSE(run.window.closed);
  };
  run.Load();
  // Waits for the five load requests plus the end of the exchange.
  ASSERT_TRUE(run.server.waitForMessages(kLoadRequests.size() + 1, ProgramRun::kPatience));

  EXPECT_TRUE(asked);
  EXPECT_TRUE(run.window.closed);
  std::vector<std::uint8_t> expected = kLoadRequests;
  expected.push_back(CmdEndExchange);
  EXPECT_EQ(run.Commands(), expected);
}

}  // namespace
