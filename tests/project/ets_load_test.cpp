// Fetching the ETS object lists, associations and flags at load, with replies
// that arrive whole and replies that do not.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ostrel/project/ets_exchange.h"
#include "ostrel/project/object_table.h"
#include "tests/project/project_fakes.h"

using namespace project;

namespace {

// Runs the loads against RecordingPipe, whose replies are scripted per command.
class EtsLoadTest : public ProjectExchangeTest {
 protected:
  // A list whose entry j is "<number>-<name>"; `entries` lists the (j, text) set.
  static std::vector<std::uint8_t> ListReply(
      std::initializer_list<std::pair<std::size_t, std::string>> entries) {
    // The list is built in an EtsObjectList, and its whole byte block is sent as one data reply.
    auto list = std::make_unique<EtsObjectList>();
    for (const auto& [j, text] : entries) list->setText(j, text);
    return RecordingPipe::DataReply(list->bytes);
  }

  // List A numbers entries 0 and 1 as 1 and 2. List B puts numbers 1, 2 and 256 at entries 1, 2
  // and 255, so slot s finds its list-B entry under number s + 1. The flag table gives those
  // entries 0x77, 0x55 and 0x33.
  void ScriptWholeReplies() {
    pipe.replies[CmdGetListA] = ListReply({{0, "1-Switch"}, {1, "2-Status"}});
    pipe.replies[CmdGetListB] = ListReply({{1, "1-Switch"}, {2, "2-Status"}, {255, "256-Last"}});
    AssociationTable associations;
    associations.set(0, 1, 0x0801);
    pipe.replies[CmdGetAssociations] = RecordingPipe::DataReply(associations.bytes);
    ObjectFlagTable flags{};
    flags[1] = 0x77;
    flags[2] = 0x55;
    flags[255] = 0x33;
    pipe.replies[CmdGetFlagTable] = RecordingPipe::DataReply(flags);
  }

  // The loads run in this order, so the flags are applied once list B is indexed; the whole-reply
  // test expects the four requests in this order.
  void LoadAll() {
    LoadEtsObjectLists(*data, link);
    LoadAssociationTable(*data, link);
    LoadObjectFlags(*data, link);
  }
};

TEST_F(EtsLoadTest, WholeRepliesFillListsMapsAndTables) {
  ScriptWholeReplies();
  // A peer may fill an entry to its last byte; the program ends it at 24.
  std::vector<std::uint8_t>& listA = pipe.replies[CmdGetListA];
  std::fill_n(listA.begin() + PipeOffset::Payload + 2 * kListEntrySize, kListEntrySize, '3');
  // Slot 0 (key 4/1/0) starts with flags 0x4F and slot 255 is claimed, so both are later
  // overwritten through list-B numbers 1 and 256.
  ASSERT_TRUE(AllocateObject(data->blob, ObjectRange::OneBit, {4, 1, 0}, "Output 01", 0x4F));
  data->blob.record(255).claim({4, 1, 99});

  LoadAll();

  EXPECT_EQ(pipe.commands(), (std::vector<std::uint8_t>{CmdGetListA, CmdGetListB,
                                                        CmdGetAssociations, CmdGetFlagTable}));
  for (const auto& w : pipe.writes) EXPECT_EQ(w.bytes.size(), kShortMessageSize);
  // The exact pause sequence is pinned: six pauses around four requests, two of them 50.
  EXPECT_EQ(pipe.pauses, (std::vector<DWORD>{1, 50, 1, 50, 1, 1}));
  EXPECT_EQ(data->lists.a.text(0), "1-Switch");
  EXPECT_EQ(data->lists.a.text(2), std::string(kListEntryTextLength, '3'));
  // List A entry 1 reads "2-Status", so number 2 leads to entry 1. List B's "256-Last" at entry
  // 255 shows that the last entry is indexed.
  EXPECT_EQ(data->lists.indexA.find(2), 1);
  EXPECT_EQ(data->lists.indexA.find(333), std::nullopt);  // 24 threes are out of range
  EXPECT_EQ(data->lists.indexB.find(1), 1);
  EXPECT_EQ(data->lists.indexB.find(256), 255);
  // Association entry 0 arrives as object 1 with group address 0x0801.
  EXPECT_EQ(data->associations.object(0), 1);
  EXPECT_EQ(data->associations.groupAddress(0), 0x0801);
  EXPECT_EQ(data->flagTable[1], 0x77);
  EXPECT_EQ(data->blob.record(0).flags(), 0x77);    // ETS3's flags replace the allocated ones
  EXPECT_EQ(data->blob.record(255).flags(), 0x33);  // entry 255 is reached
  EXPECT_TRUE(data->blob.record(3).isFree());
  EXPECT_EQ(data->blob.record(3).flags(), 0xFF);  // slot 4 has no list-B entry
  // The loads do not set loaded.blob; it is set here so that everyLoadSucceeded reflects only the
  // four ETS blocks.
  data->loaded.blob = true;
  EXPECT_TRUE(data->loaded.everyLoadSucceeded());
  EXPECT_TRUE(log.lines.empty());
}

// No reply is scripted, so the list reads fail, yet the model index is still clamped: 0..5 stay,
// while 6 and 0xFF become 0.
TEST_F(EtsLoadTest, ModelIndexAboveFiveLoadsAsModelZero) {
  const struct {
    std::uint8_t stored;
    int shown;
  } cases[] = {{0, 0}, {3, 3}, {5, 5}, {6, 0}, {0xFF, 0}};
  for (const auto& c : cases) {
    data->blob.at(BlobOffset::ModelIndex) = c.stored;
    LoadEtsObjectLists(*data, link);
    EXPECT_EQ(data->blob.at(BlobOffset::ModelIndex), c.shown) << int(c.stored);
  }
}

// Each case breaks one of the four replies after planting stale data. The broken block must end
// empty and not loaded, and its error must be the only log line.
TEST_F(EtsLoadTest, ShortReplyLeavesItsTableEmptyAndIsReported) {
  enum class Reply { IdleNotice, OneByteShort, None };
  const struct {
    const char* what;
    std::uint8_t command;
    Reply reply;
    const char* logLine;
    bool LoadStatus::*loaded;
  } cases[] = {
      {"list A idle", CmdGetListA, Reply::IdleNotice, "List A reading error", &LoadStatus::listA},
      {"list B cut", CmdGetListB, Reply::OneByteShort, "List B reading error", &LoadStatus::listB},
      {"associations lost", CmdGetAssociations, Reply::None, "Associations reading error",
       &LoadStatus::associations},
      {"flags idle", CmdGetFlagTable, Reply::IdleNotice, "Flags reading error", &LoadStatus::flags},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Data and log are fresh per case. ScriptWholeReplies rescripts all four replies, so an erase
    // in one case does not carry into the next.
    data = std::make_unique<ProjectData>();
    log.lines.clear();
    // Stale data of an earlier load must not survive a failed one.
    data->lists.a.setText(0, "1-old");
    data->lists.b.setText(0, "1-old");
    data->lists.indexA.map(1, 0);
    data->lists.indexB.map(1, 0);
    data->associations.set(5, 1, 0x0101);
    data->flagTable.fill(0x99);
    ASSERT_TRUE(AllocateObject(data->blob, ObjectRange::OneBit, {4, 1, 0}, "Output 01", 0x4F));

    ScriptWholeReplies();
    std::vector<std::uint8_t>& reply = pipe.replies[c.command];
    if (c.reply == Reply::IdleNotice) reply = RecordingPipe::IdleNotice();
    if (c.reply == Reply::OneByteShort)
      reply.resize(PipeOffset::Payload + PayloadSize::EtsObjectList - 1);
    if (c.reply == Reply::None) pipe.replies.erase(c.command);
    LoadAll();

    // The member pointer picks the loaded flag of the block this case breaks.
    EXPECT_FALSE(data->loaded.*c.loaded);
    data->loaded.blob = true;
    EXPECT_FALSE(data->loaded.everyLoadSucceeded());
    EXPECT_EQ(log.lines, std::vector<std::string>{c.logLine});
    switch (c.command) {
      case CmdGetListA:
        EXPECT_EQ(data->lists.a.text(0), "");
        EXPECT_EQ(data->lists.indexA.find(1), std::nullopt);
        break;
      case CmdGetListB:
        EXPECT_EQ(data->lists.b.text(0), "");
        EXPECT_EQ(data->lists.indexB.find(1), std::nullopt);
        // Without list B, slot 0 has no entry to look up, so the loaded flag table is not applied
        // to it.
        EXPECT_EQ(data->blob.record(0).flags(), 0x4F);  // no entry: keeps its flags
        break;
      case CmdGetAssociations:
        for (std::size_t e = 0; e < kAssociationCount; ++e)
          ASSERT_EQ(data->associations.object(e), kFreeAssociation) << e;
        break;
      case CmdGetFlagTable:
        // The stale 0x99 fill is gone: a failed flag read leaves an all-zero table.
        EXPECT_EQ(data->flagTable, ObjectFlagTable{});
        EXPECT_EQ(data->blob.record(0).flags(), 0x4F);
        break;
    }
  }
}

// A shift of 1 indexes entry 0's "1-first" under entry 1 and entry 255's "3-last" under 256.
TEST_F(EtsLoadTest, StreamedListsCountEntriesFromOne) {
  // The hidden run maps entry j to j + 1; entry 255 then points past the flag table.
  data->lists.b.setText(0, "1-first");
  data->lists.b.setText(255, "3-last");
  IndexEtsObjectList(data->lists.b, data->lists.indexB, 1);
  data->flagTable[1] = 0x66;
  data->blob.record(0).setFlags(0x11);
  data->blob.record(2).setFlags(0x22);
  // Slot 0 (number 1) takes flagTable[1] = 0x66, while slot 2 (number 3) maps to 256 and keeps
  // 0x22.
  ApplyObjectFlags(*data);
  EXPECT_EQ(data->blob.record(0).flags(), 0x66);
  EXPECT_EQ(data->blob.record(2).flags(), 0x22);
}

// Nothing is scripted, so every read fails and each block logs its own error, in load order.
TEST_F(EtsLoadTest, NoPipeLeavesEverythingEmptyAndReportsEachBlock) {
  LoadAll();
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"List A reading error", "List B reading error",
                                      "Associations reading error", "Flags reading error"}));
  EXPECT_FALSE(data->loaded.listA || data->loaded.listB || data->loaded.associations ||
               data->loaded.flags);
}

}  // namespace
