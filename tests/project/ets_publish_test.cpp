// Publishing the object table at the Save and the Debug page's single requests,
// as the plug-in receives them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ostrel/project/ets_exchange.h"
#include "ostrel/project/object_table.h"
#include "tests/project/project_fakes.h"

using namespace project;

namespace {

// Reads entry `entry` of a list payload up to its first NUL, never past kListEntrySize bytes.
std::string EntryText(const std::vector<std::uint8_t>& message, std::size_t entry) {
  const auto* start =
      reinterpret_cast<const char*>(message.data() + PipeOffset::Payload + entry * kListEntrySize);
  return std::string(start, strnlen(start, kListEntrySize));
}

// Runs the publishing calls against RecordingPipe, with list entries placed by hand.
class EtsPublishTest : public ProjectExchangeTest {
 protected:
  // Maps slot s to list-A entry `a` and list-B entry `b`, the way the plug-in
  // numbers list B (ETS number + 1) and list A (the leading number of the name).
  void MapSlot(std::uint16_t slot, std::uint16_t a, std::uint16_t b) {
    // Slot 0 becomes "1 item" in list A and "1-loaded" in list B.
    data->lists.a.setText(a, std::to_string(slot + 1) + " item");
    data->lists.b.setText(b, std::to_string(slot + 1) + "-loaded");
  }
  // Indexes without a shift, so slot s is found under number s + 1.
  void Index() {
    IndexEtsObjectList(data->lists.a, data->lists.indexA);
    IndexEtsObjectList(data->lists.b, data->lists.indexB);
  }
  // Claims the slot's record for `key` and sets its name, in-use mark, flags and object class;
  // inUse defaults to 1.
  void Put(std::uint16_t slot, ObjectKey key, const char* name, std::uint8_t flags,
           std::uint8_t objectClass, std::uint8_t inUse = 1) {
    ObjectRecord record = data->blob.record(slot);
    record.claim(key);
    record.setName(name);
    record.setInUse(inUse);
    record.setFlags(flags);
    record.setObjectClass(objectClass);
  }
  // Entries of unmapped list positions carry no number; keep them out of slot 0's way.
  void NumberTheRest() {
    for (std::size_t j = 0; j < kIndexedListEntries; ++j) {
      // 1999 lies in the indexed range but is no slot's number in these tests, whose slots use
      // 1..256.
      if (data->lists.a.text(j).empty()) data->lists.a.setText(j, "1999 spare");
      if (data->lists.b.text(j).empty()) data->lists.b.setText(j, "1999-spare");
    }
  }
};

TEST_F(EtsPublishTest, PublishWritesInUseObjectsAndSendsUsedListAndFlagTables) {
  Put(0, {4, 1, 0}, "Output 01", 0x0F, 1);                 // notify on: gains 0x40
  Put(1, {4, 1, 2}, "Output 02", 0x4F, 1);                 // notify off: loses 0x40
  Put(3, {4, 1, 4}, "", 0xD7, 3);                          // empty name
  Put(4, {4, 1, 6}, "Idle", 0x12, 0, 0);                   // not in use
  Put(5, {4, 1, 8}, "Unlisted", 0x4F, 0);                  // no list entries
  Put(9, {4, 1, 10}, "Staircase light 2nd flr", 0x4F, 0);  // 23 bytes
  Put(255, {4, 3, 0}, "Motor 1 Move", 0xD7, 0);            // reached through entry 255
  Put(6, {4, 1, 12}, "Other class", 0x0F, 0);              // notify ignored: not class 1
  // Notify changes only class-1 objects: slot 0 gets 0x0F | 0x40 = 0x4F, and slot 1 gets 0x4F &
  // ~0x40 = 0x0F. Slot 6 is class 0 and keeps 0x0F despite notify on.
  data->notify.set({4, 1, 0}, true);
  data->notify.set({4, 1, 2}, false);
  data->notify.set({4, 1, 12}, true);
  // Slot s maps to list A 10 + s and list B 20 + s; slot 255 maps to entry 255 in both.
  MapSlot(0, 10, 20);
  MapSlot(1, 11, 21);
  MapSlot(3, 13, 23);
  MapSlot(4, 14, 24);
  MapSlot(6, 16, 26);
  MapSlot(9, 19, 29);
  MapSlot(255, 255, 255);
  NumberTheRest();
  Index();
  data->flagTable[24] = 0x21;  // as loaded
  data->usedTable[14] = 1;     // stale mark from earlier

  int slotsVisited = 0;
  // The callback runs once per slot, 256 times in all.
  PublishObjects(*data, link, [&] { ++slotsVisited; });

  // Three full-size stores are sent, each followed by a pause of 1.
  ASSERT_EQ(pipe.commands(),
            (std::vector<std::uint8_t>{CmdStoreUsedTable, CmdStoreListB, CmdStoreFlagTable}));
  for (const auto& w : pipe.writes) EXPECT_EQ(w.bytes.size(), kPipeMessageSize);
  EXPECT_EQ(pipe.pauses, (std::vector<DWORD>{1, 1, 1}));

  const auto& used = pipe.writes[0].bytes;
  // Only in-use objects with a list-A entry are marked: slots 0, 1, 3, 6, 9 and 255 give entries
  // 10, 11, 13, 16, 19 and 255. Entry 14 (slot 4, not in use) loses its stale mark, and slot 5 has
  // no entry.
  for (std::size_t k = 0; k < kUsedTableSize; ++k) {
    const bool expected = k == 10 || k == 11 || k == 13 || k == 16 || k == 19 || k == 255;
    EXPECT_EQ(used[PipeOffset::Payload + k], expected ? 1 : 0) << k;
  }

  const auto& listB = pipe.writes[1].bytes;
  EXPECT_EQ(EntryText(listB, 20), "1-Output 01");
  // An empty name is published and stored as "___", after the number 4.
  EXPECT_EQ(EntryText(listB, 23), "4-___");
  EXPECT_EQ(EntryText(listB, 24), "5-loaded");  // not in use: as loaded
  // "10-" leaves 21 of the 24 text bytes for the name, while the record keeps 22 of its 23 bytes.
  EXPECT_EQ(EntryText(listB, 29), "10-Staircase light 2nd f");
  EXPECT_EQ(EntryText(listB, 255), "256-Motor 1 Move");
  // Every entry's last byte is a NUL terminator, whatever its text.
  for (std::size_t j = 0; j < kListEntryCount; ++j)
    EXPECT_EQ(listB[PipeOffset::Payload + j * kListEntrySize + kListEntryTextLength], 0) << j;

  const auto& flags = pipe.writes[2].bytes;
  // Flags go to the list-B entries. Entries 20 and 21 carry the notify-adjusted flags, 23 and 26
  // the record's own flags, and 24 the loaded value of the slot that is not in use.
  EXPECT_EQ(flags[PipeOffset::Payload + 20], 0x4F);
  EXPECT_EQ(flags[PipeOffset::Payload + 21], 0x0F);
  EXPECT_EQ(flags[PipeOffset::Payload + 23], 0xD7);
  EXPECT_EQ(flags[PipeOffset::Payload + 24], 0x21);
  EXPECT_EQ(flags[PipeOffset::Payload + 26], 0x0F);
  EXPECT_EQ(flags[PipeOffset::Payload + 0], 0);  // the unlisted object wrote nothing

  EXPECT_EQ(data->blob.record(9).name(), "Staircase light 2nd fl");
  EXPECT_EQ(data->blob.record(3).name(), "___");
  EXPECT_EQ(data->blob.record(4).name(), "Idle");
  EXPECT_EQ(data->blob.record(0).flags(), 0x4F);
  EXPECT_EQ(data->blob.record(1).flags(), 0x0F);

  // The log holds each in-use object's name in slot order. Slot 5 logs both missing entries before
  // its name, and slot 4, not in use, logs nothing.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"Output 01", "Output 02", "___",
                                      "Object 5 (Unlisted) has no list B entry",
                                      "Object 5 (Unlisted) has no list A entry", "Unlisted",
                                      "Other class", "Staircase light 2nd fl", "Motor 1 Move"}));
  EXPECT_EQ(slotsVisited, 256);
}

// A key outside the notification matrix comes only from a malformed blob: the
// object keeps its own transmit bit, as the list shows it.
TEST_F(EtsPublishTest, ObjectsOutsideTheNotificationMatrixKeepTheirTransmitBit) {
  // Class-1 objects whose keys fall outside the matrix: with every notify bit false, 0x4F and 0x0F
  // still go out unchanged.
  Put(0, {230, 0, 0}, "Strange on", 0x4F, 1);
  Put(1, {4, 12, 1}, "Strange off", 0x0F, 1);
  data->notify.fill(false);
  MapSlot(0, 10, 20);
  MapSlot(1, 11, 21);
  NumberTheRest();
  Index();
  PublishObjects(*data, link, [] {});
  ASSERT_EQ(pipe.writes.size(), 3u);
  EXPECT_EQ(pipe.writes[2].bytes[PipeOffset::Payload + 20], 0x4F);
  EXPECT_EQ(pipe.writes[2].bytes[PipeOffset::Payload + 21], 0x0F);
}

// Slot 2 (number 3) is in use or not, with list A mapping it or not. The used table is held back,
// with a log line, only when an in-use object finds no list-A entry.
TEST_F(EtsPublishTest, UsedTableIsWithheldOnlyWhenNoInUseObjectMapsThroughListA) {
  const struct {
    const char* what;
    bool objectInUse;
    bool listAMapped;
    std::vector<std::uint8_t> commands;
    bool reported;
  } cases[] = {
      {"mapped object", true, true, {CmdStoreUsedTable, CmdStoreListB, CmdStoreFlagTable}, false},
      {"no object maps", true, false, {CmdStoreListB, CmdStoreFlagTable}, true},
      {"no object in use",
       false,
       false,
       {CmdStoreUsedTable, CmdStoreListB, CmdStoreFlagTable},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    data = std::make_unique<ProjectData>();
    pipe.writes.clear();
    log.lines.clear();
    if (c.objectInUse) Put(2, {4, 1, 4}, "Output 03", 0x4F, 0);
    // List B always maps slot 2, so list B and the flags are sent in every case.
    data->lists.b.setText(0, "3-Output 03");
    if (c.listAMapped) data->lists.a.setText(0, "3 Output 03");
    NumberTheRest();
    Index();
    PublishObjects(*data, link, {});
    EXPECT_EQ(pipe.commands(), c.commands);
    EXPECT_EQ(log.logged("Used table not sent"), c.reported);
  }
}

TEST_F(EtsPublishTest, SingleRequestsCarryTheObjectsListEntry) {
  // Slot 7 maps to list A 42 and list B 43; slot 0 maps to list A 5 and list B 0x31.
  MapSlot(7, 42, 43);
  MapSlot(0, 5, 0x31);
  NumberTheRest();
  Index();
  // Show and hide both carry slot 7's list-A entry, 42, as the argument.
  SendObjectVisibility(*data, link, 7, true);
  SendObjectVisibility(*data, link, 7, false);
  // The length request carries argument 1 and slot 0's list-B entry 0x31 at byte 6.
  SendFirstObjectLength(*data, link);
  // With no associations set, the full-size store's first and last payload bytes are 0xFF.
  SaveAssociationTable(*data, link);
  SendObjectVisibility(*data, link, 200, true);  // no list-A entry: nothing sent

  ASSERT_EQ(pipe.commands(), (std::vector<std::uint8_t>{CmdShowObject, CmdHideObject,
                                                        CmdSetObjectLength, CmdStoreAssociations}));
  const struct {
    std::size_t size;
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
  } expected[] = {
      {kShortMessageSize, {{PipeOffset::Argument, 42}}},
      {kShortMessageSize, {{PipeOffset::Argument, 42}}},
      {kShortMessageSize,
       {{PipeOffset::Argument, 1}, {6, 0x31}, {7, 0}, {PipeOffset::ItemData, 0}}},
      {kPipeMessageSize, {{PipeOffset::Payload, 0xFF}, {PipeOffset::Payload + 4095, 0xFF}}},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(pipe.writes[i].bytes.size(), expected[i].size) << i;
    for (const auto& [offset, value] : expected[i].bytes)
      EXPECT_EQ(pipe.writes[i].bytes[offset], value) << i;
  }
  EXPECT_TRUE(log.logged("Object 200 has no list A entry"));
}

TEST_F(EtsPublishTest, HiddenRunSendsNothing) {
  // With dwMode set, no call writes or logs, and the record keeps its name.
  data->dwMode = true;
  Put(0, {4, 1, 0}, "Output 01", 0x4F, 1);
  MapSlot(0, 0, 0);
  Index();
  PublishObjects(*data, link, {});
  SaveAssociationTable(*data, link);
  SendObjectVisibility(*data, link, 0, true);
  SendFirstObjectLength(*data, link);
  EXPECT_TRUE(pipe.writes.empty());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(data->blob.record(0).name(), "Output 01");
}

TEST_F(EtsPublishTest, FailedWriteIsReportedAndNoReplyAwaited) {
  // With writes failing, Exchange returns 0 and logs the send failure, and the scripted idle
  // notice adds no other log line.
  pipe.failWrites = true;
  pipe.replies[CmdGetListA] = RecordingPipe::IdleNotice();
  PipeMessage message(CmdGetListA);
  EXPECT_EQ(link.Exchange(message), 0u);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Sending CmdGetListA failed"});
}

}  // namespace
