// The load and publishing exchanges over the real pipe, against a scripted peer
// that answers as the plug-in does (idle notices included).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "common/exchange_contract.h"
#include "ostrel/project/ets_exchange.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/system_pipe_io.h"
#include "platform/win32/handles.h"
#include "platform/win32/pipe.h"
#include "tests/project/project_fakes.h"
#include "tests/support/scoped_pipe_folder.h"
#include "tests/support/scripted_pipe_server.h"
#include "tests/win32/raw_socket.h"

using namespace project;

namespace {

// Bound on the wait for the server to receive all nine requests.
constexpr auto kPatience = std::chrono::seconds(10);

Bytes DataReply(std::span<const std::uint8_t> block) { return RecordingPipe::DataReply(block); }

// Runs the exchanges over SystemPipeIo against a ScriptedPipeServer. The folder member is declared
// first, so it is built before the server and destroyed after it.
class EtsPipeTest : public ::testing::Test {
 protected:
  // Scripts answers for the list and association reads. The flag reply is only built here, so each
  // test chooses whether the flag request is answered.
  void SetUp() override {
    auto listA = std::make_unique<EtsObjectList>();
    // List A's entry 0 carries number 1, which the used table later marks for slot 0.
    listA->setText(0, "1 Output 01");
    listA->setText(1, "2 Output 01 Status");
    auto listB = std::make_unique<EtsObjectList>();
    listB->setText(1, "1-Output 01");
    listB->setText(2, "2-Output 01 Status");
    AssociationTable associations;
    associations.set(0, 1, 0x0801);
    ObjectFlagTable flags{};
    flags[1] = 0x5F;
    server.answer(CmdGetListA, {DataReply(listA->bytes)});
    server.answer(CmdGetListB, {DataReply(listB->bytes)});
    server.answer(CmdGetAssociations, {DataReply(associations.bytes)});
    flagReply = DataReply(flags);

    ASSERT_TRUE(AllocateObject(data->blob, ObjectRange::OneBit, {4, 1, 0}, "Hall light", 0x4F));
  }

  // The server must be listening before the client opens the pipe; a failed open ends the test
  // through ASSERT.
  void Connect() {
    server.start();
    link.handle = OpenPipeClient(kExchangePipeName, 2000);
    ASSERT_NE(link.handle, INVALID_HANDLE_VALUE);
  }

  // Closes the handle only if a test opened it, then stops the server.
  void TearDown() override {
    if (link.handle != INVALID_HANDLE_VALUE) CloseHandle(link.handle);
    server.stop();
  }

  void Load() {
    LoadEtsObjectLists(*data, link);
    LoadAssociationTable(*data, link);
    LoadObjectFlags(*data, link);
  }

  ScopedPipeFolder folder;
  ScriptedPipeServer server;
  Bytes flagReply;
  std::unique_ptr<ProjectData> data = std::make_unique<ProjectData>();
  RecordingLog log;
  // The link starts with no handle, so a test that never calls Connect exchanges on no pipe.
  PipeLink link{SystemPipeIo(), INVALID_HANDLE_VALUE, &log};
};

// Loads, then publishes with notify off for slot 0's key, saves the associations and shows slot 0.
// The server must see all nine requests.
TEST_F(EtsPipeTest, LoadThenPublishRoundTrip) {
  server.answer(CmdGetFlagTable, {flagReply});
  Connect();
  Load();
  EXPECT_TRUE(data->loaded.listA && data->loaded.listB && data->loaded.associations &&
              data->loaded.flags);
  EXPECT_EQ(data->lists.indexB.find(1), 1);
  EXPECT_EQ(data->associations.groupAddress(0), 0x0801);
  EXPECT_EQ(data->blob.record(0).flags(), 0x5F);

  // The loaded flags 0x5F lose 0x40 with notify off, which gives 0x1F in the stored flag table.
  data->notify.set({4, 1, 0}, false);
  PublishObjects(*data, link, {});
  SaveAssociationTable(*data, link);
  SendObjectVisibility(*data, link, 0, true);
  ASSERT_TRUE(server.waitForMessages(9, kPatience));

  // Requests keep their order: four short reads, four full-size stores, then the short show
  // request.
  const auto received = server.received();
  const std::vector<std::pair<std::uint8_t, std::size_t>> expected = {
      {CmdGetListA, kShortMessageSize},        {CmdGetListB, kShortMessageSize},
      {CmdGetAssociations, kShortMessageSize}, {CmdGetFlagTable, kShortMessageSize},
      {CmdStoreUsedTable, kPipeMessageSize},   {CmdStoreListB, kPipeMessageSize},
      {CmdStoreFlagTable, kPipeMessageSize},   {CmdStoreAssociations, kPipeMessageSize},
      {CmdShowObject, kShortMessageSize}};
  ASSERT_EQ(received.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(received[i][0], expected[i].first) << i;
    EXPECT_EQ(received[i].size(), expected[i].second) << i;
  }
  EXPECT_EQ(received[4][PipeOffset::Payload + 0], 1);  // used: list-A entry 0
  const auto* entry1 =
      reinterpret_cast<const char*>(received[5].data() + PipeOffset::Payload + kListEntrySize);
  // List B entry 1 is rewritten as "1-" followed by the record's name.
  EXPECT_STREQ(entry1, "1-Hall light");
  EXPECT_EQ(received[6][PipeOffset::Payload + 1], 0x1F);  // notify off clears 0x40
  EXPECT_EQ(received[7][PipeOffset::Payload + 0], 1);     // association of list-B entry 1
  // Slot 0 is shown through its list-A entry, 0.
  EXPECT_EQ(received[8][PipeOffset::Argument], 0);
  // Publishing logs each published object's name, and the successful loads log nothing.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Hall light"}));
}

// All reads but the flag table succeed. The table stays zeroed, and slot 0 keeps the 0x4F set in
// SetUp.
TEST_F(EtsPipeTest, LostReplyEndsWithIdleNoticeAndLeavesTableEmpty) {
  Connect();  // no answer for the flag table: the read ends with the idle notice
  Load();
  EXPECT_TRUE(data->loaded.listA && data->loaded.listB && data->loaded.associations);
  EXPECT_FALSE(data->loaded.flags);
  EXPECT_EQ(data->flagTable, ObjectFlagTable{});
  EXPECT_EQ(data->blob.record(0).flags(), 0x4F);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Flags reading error"}));
}

// Without a connection every send fails and is logged, each block reports its error, and the
// record keeps its name.
TEST_F(EtsPipeTest, NoPipeFailsEveryExchangeAndSaysSo) {
  Load();  // never connected
  EXPECT_FALSE(data->loaded.listA || data->loaded.listB || data->loaded.associations ||
               data->loaded.flags);
  EXPECT_TRUE(log.logged("Sending CmdGetListA failed"));
  EXPECT_TRUE(log.logged("List A reading error"));
  EXPECT_TRUE(log.logged("Flags reading error"));
  EXPECT_EQ(data->blob.record(0).name(), "Hall light");
}

TEST_F(EtsPipeTest, APluginThatStopsAnsweringIsGivenUpOnAsABrokenPipe) {
  // The window's log after a load against a server that accepts the connection and
  // then goes silent, or that vanishes, with the give-up time shortened.
  const auto loadLog = [&](bool silent) {
    ::unlink((folder.path() + "/piping").c_str());
    // A raw socket listener at folder/piping takes the client's connection; the path is unlinked
    // first so that each run can bind it again.
    int listener = RawBind(folder.path() + "/piping");
    EXPECT_GE(listener, 0);
    EXPECT_EQ(listen(listener, 1), 0);
    link.handle = OpenPipeClient(kExchangePipeName, 2000);
    EXPECT_NE(link.handle, INVALID_HANDLE_VALUE);
    // The silent peer stays open through the load, while the vanished peer is closed before it.
    const int peer = accept(listener, nullptr, nullptr);
    if (!silent) close(peer);
    data = std::make_unique<ProjectData>();
    log.lines.clear();
    Load();
    if (silent) close(peer);
    close(listener);
    CloseHandle(link.handle);
    link.handle = INVALID_HANDLE_VALUE;
    return log.lines;
  };
  // The give-up time is shortened for the silent run only, then reset to 0 for the vanished run.
  SetPipeClientGiveUp(100);
  const std::vector<std::string> silent = loadLog(true);
  SetPipeClientGiveUp(0);
  EXPECT_TRUE(std::find(silent.begin(), silent.end(), "Sending CmdGetListA failed") !=
              silent.end());
  // Both runs must produce the same log, and the first send fails in each.
  EXPECT_EQ(silent, loadLog(false));
  // Checks the data left by the second load, the one against the vanished peer.
  EXPECT_FALSE(data->loaded.listA || data->loaded.flags);
}

}  // namespace
