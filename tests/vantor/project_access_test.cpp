// The plug-in's reading and writing of the tool's project and its live connection,
// against the stand-in tool's object model with its failure switches.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/message_box.h"
#include "tests/vantor/exchange_fakes.h"
#include "tests/vantor/fake_ets3.h"
#include "vantor/ets_device_access.h"
#include "vantor/ets_records.h"
#include "vantor/exchange_blocks.h"

namespace {

// Item 1 has three associations, one each to three of the project's four group addresses; 0x0A00
// is in the project but in no association. The blob has only 100 bytes, far fewer than DeviceBlob.
std::unique_ptr<FakeTool> SampleTool() {
  auto tool = std::make_unique<FakeTool>();
  Device& d = tool->device();
  d.listA = {{"0 Device", 1}, {"1 Enable", 1}, {"2 Switch", 0}};
  d.listB.resize(3);
  d.listB[0] = {4, "Switch", {true, false, true, false, true}, 2, 1, {0x0901, 0x0902, 0x8001}};
  d.listB[1] = {5, "Status", {}, 0, 1, {}};
  d.listB[2] = {11, "abcdefghijklmnopqrstuvwxyz1234", {}, 1, 1, {}};
  tool->project.groupAddresses = {{0x0901, "a"}, {0x0902, "b"}, {0x8001, "c"}, {0x0A00, "d"}};
  tool->extData() = std::vector<std::uint8_t>(100, 0x11);
  return tool;
}

// The group address of a log line's association: "1/1/1" for 0x0901.
std::string Group(std::uint16_t address) { return FormatGroupAddress(address); }

class ProjectAccessTest : public ::testing::Test {
 protected:
  ProjectAccessTest() { rebuild(MakeFakeDevice(*tool_)); }
  ~ProjectAccessTest() override {
    // Released before the window it was handed is destroyed; member destruction would release it
    // only after this body has run.
    access_.reset();
    DestroyWindow(window_);
  }

  // Drops the old access before its window goes, then builds a new window and a new access over
  // the given object and the tool's key.
  void rebuild(ComPtr<IUnknown> object) {
    access_.reset();
    if (window_) DestroyWindow(window_);
    window_ = MakeToolWindow(*tool_);
    ComPtr<IDeviceExtData> extData;
    object.As(&extData);
    access_ = std::make_unique<EtsDeviceAccess>(object, extData, tool_->device().extDataKey,
                                                &trace_, window_);
  }
  // A fresh sample tool; the access to the previous one goes first.
  void replaceTool() {
    access_.reset();
    tool_ = SampleTool();
  }
  Device& device() { return tool_->device(); }
  // Counts successful GetAppProc calls; a second Open on a connection already set up adds no such
  // call.
  std::size_t connectionsMade() const {
    std::size_t made = 0;
    for (const std::string& line : tool_->Log("connection"))
      made += line.starts_with("GetAppProc") && line.ends_with("-> 0x00000000");
    return made;
  }

  // tool_ is the first member, so it is built before the others and destroyed after them.
  std::unique_ptr<FakeTool> tool_ = SampleTool();
  FakeTrace trace_;
  HWND window_ = nullptr;
  std::unique_ptr<EtsDeviceAccess> access_;
  WorkingCopies copies_;
};

TEST_F(ProjectAccessTest, ListBRecordsCarryNumberAndName) {
  // Each record shows the item's number plus one and its name: 4, 5 and 11 become 5, 6 and 12.
  // Item 3's text is cut to 24 characters: 3 for "12-" and 21 of the name.
  access_->ReadListB(copies_.listB);
  EXPECT_EQ(RecordText(copies_.listB, 1), "5-Switch");
  EXPECT_EQ(RecordText(copies_.listB, 2), "6-Status");
  EXPECT_EQ(RecordText(copies_.listB, 3), "12-abcdefghijklmnopqrstu");
  EXPECT_EQ(RecordText(copies_.listB, 4), "");  // beyond the list: untouched

  tool_->failures.listBNameNull = true;
  access_->ReadListB(copies_.listB);
  // A null name reads as EMPTY.
  EXPECT_EQ(RecordText(copies_.listB, 2), "EMPTY");

  StoreRecord(copies_.listB, 1, "kept");
  tool_->failures.listBNameFails = true;
  access_->ReadListB(copies_.listB);
  // When getting the name fails, the record keeps what was stored in it.
  EXPECT_EQ(RecordText(copies_.listB, 1), "kept");
}

TEST_F(ProjectAccessTest, ListAKeepsNamesAndCount) {
  // Returns the item count, 3, and each record holds its item's name as it stands.
  EXPECT_EQ(access_->ReadListA(copies_.listA), 3u);
  EXPECT_EQ(RecordText(copies_.listA, 1), "1 Enable");
  std::array<char, 25> text{};
  // Index 7 is beyond the three items; the test pins the text given for it.
  access_->GetListAText(7, text);
  EXPECT_STREQ(text.data(), "fauil");
  access_->GetListAText(2, text);
  EXPECT_STREQ(text.data(), "2 Switch");
}

TEST_F(ProjectAccessTest, FlagsOctetBothWays) {
  // Item 1's five flags and priority 2 read together as 0x96.
  EXPECT_EQ(access_->GetObjectFlags(1), 0x96);
  EXPECT_EQ(access_->GetObjectFlags(9), 1);  // an item that cannot be had

  // Writing 0x4F sets communication, read and transmit, and clears write and update.
  access_->SetObjectFlags(1, 0x4F);
  const ObjectFlags& flags = device().listB[0].flags;
  EXPECT_TRUE(flags.communication);
  EXPECT_TRUE(flags.read);
  EXPECT_FALSE(flags.write);
  EXPECT_TRUE(flags.transmit);
  EXPECT_FALSE(flags.update);
  EXPECT_EQ(device().listB[0].priority, 2);  // priority is not written

  access_->ReadFlagTable(copies_.flags);
  // 0x4E, not the 0x4F written: the octet is built again from the item's flags and its unchanged
  // priority.
  EXPECT_EQ(copies_.flags[1], 0x4E);
  EXPECT_EQ(copies_.flags[2], 0x03);  // priority 0 reads as 3
  EXPECT_EQ(copies_.flags[3], 0x01);
}

TEST_F(ProjectAccessTest, WithoutDeviceNothingIsRead) {
  // For an object that is not a device, each read leaves or unsets its buffer, and each read that
  // returns a value returns a failure.
  rebuild(MakeNotADevice(*tool_));
  copies_.flags[1] = 0x55;
  access_->ReadFlagTable(copies_.flags);
  EXPECT_EQ(copies_.flags[1], 0x55);
  EXPECT_EQ(access_->GetObjectFlags(1), 0);
  access_->ReadExtDataBlob(copies_.blob);
  // The blob is filled with 0xFF instead.
  EXPECT_EQ(copies_.blob[0], 0xFF);
  EXPECT_EQ(access_->ReadAssociationTable(std::span(copies_.associations).first(4096)), 1);
  EXPECT_EQ(copies_.associations[0], 0xFF);
  EXPECT_EQ(access_->OpenLiveConnection(), 1);
  const std::uint8_t page[7] = {3};
  EXPECT_TRUE(access_->WriteLive({0xF123, page, true}));  // nothing written, the echo still due
  // No line in either log: the access never called the tool.
  EXPECT_TRUE(tool_->Log("project").empty());
  EXPECT_TRUE(tool_->Log("connection").empty());
}

TEST_F(ProjectAccessTest, BlobReadCases) {
  struct Case {
    const char* name;
    std::function<void(FakeTool&)> setup;
    std::uint8_t first, last;
    std::size_t declared, traces;
  };
  // The blob starts as 0x33 in every case, so the first and last bytes show what the read did:
  // 0x11 copied from the 100 bytes, 0xFF unset, 0x33 left alone.
  const Case cases[] = {
      {"ShortArrayRestIsUnset", [](FakeTool&) {}, 0x11, 0xFF, 0, 0},
      {"NullIsUnset", [](FakeTool& t) { t.extData().reset(); }, 0xFF, 0xFF, 0, 0},
      {"FailedReadDeclaresTheKey", [](FakeTool& t) { t.failures.extDataRead = true; }, 0xFF, 0xFF,
       1, 0},
      {"OtherTypeLeavesTheBuffer", [](FakeTool& t) { t.failures.extDataType = VT_BSTR; }, 0x33,
       0x33, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tool per case, so one case's failure switch does not carry into the next.
    replaceTool();
    c.setup(*tool_);
    rebuild(MakeFakeDevice(*tool_));
    trace_.lines.clear();
    std::fill(copies_.blob.begin(), copies_.blob.end(), 0x33);
    access_->ReadExtDataBlob(copies_.blob);
    EXPECT_EQ(copies_.blob.front(), c.first);
    EXPECT_EQ(copies_.blob.back(), c.last);
    EXPECT_EQ(tool_->Log("project").size(), c.declared);  // DeclareExtData is all it logs
    ASSERT_EQ(trace_.lines.size(), c.traces);
    if (c.traces) {
      EXPECT_EQ(trace_.lines[0], "2: Unexpected variant type 00000008");
    }
  }
}

TEST_F(ProjectAccessTest, BlobWriteStoresOrReportsTheFailure) {
  std::vector<MessageBoxRecord> boxes;
  // Boxes are recorded and answered IDOK instead of being shown; the previous sink is put back at
  // the end.
  const auto previous = SetMessageBoxSink([&](const MessageBoxRecord& r) {
    boxes.push_back(r);
    return IDOK;
  });
  // Marks the first byte so the stored copy can be told apart from the tool's 0x11 bytes; all
  // 54498 bytes are written.
  copies_.blob[0] = 0x42;
  access_->WriteExtDataBlob(copies_.blob);
  ASSERT_TRUE(tool_->extData());
  EXPECT_EQ(tool_->extData()->size(), PayloadSize::DeviceBlob);
  EXPECT_EQ(tool_->extData()->front(), 0x42);
  EXPECT_EQ(tool_->Log("project"),
            (std::vector<std::string>{"WriteExtData \"VANTOR-KEY\" 54498 bytes -> 0x00000000",
                                      "DeclareExtData \"VANTOR-KEY\""}));
  EXPECT_TRUE(boxes.empty());

  tool_->failures.extDataWrite = true;
  // A failed write shows one box and traces the failing HRESULT, E_FAIL (80004005).
  access_->WriteExtDataBlob(copies_.blob);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "failed\n\n");
  EXPECT_EQ(boxes[0].caption, "INFO");
  ASSERT_EQ(trace_.lines.size(), 1u);
  EXPECT_EQ(trace_.lines[0], "2: WriteExtData failed [80004005]");
  SetMessageBoxSink(previous);
}

TEST_F(ProjectAccessTest, AssociationsReadInOrderAndAddedOnlyForExistingAddresses) {
  // Four bytes per entry: the item number, a zero, then the group address with the low byte first,
  // so 0x0901 is 01 09.
  auto table = std::span(copies_.associations).first(PayloadSize::AssociationTable);
  EXPECT_EQ(access_->ReadAssociationTable(table), 0);
  // Item 1's three associations in order, then FF FF at byte 12 ends the table.
  const std::uint8_t expected[] = {1,    0, 0x01, 0x09, 1,    0,    0x02,
                                   0x09, 1, 0,    0x01, 0x80, 0xFF, 0xFF};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), table.begin()));

  // The program adds 0x0A00 and 0x7777 (no such group address) to object 3.
  const std::uint8_t added[] = {3, 0, 0x00, 0x0A, 3, 0, 0x77, 0x77};
  // Written over the end marker at byte 12, so the two new entries follow item 1's three.
  std::copy(std::begin(added), std::end(added), table.begin() + 12);
  tool_->ClearLog();
  // Existing associations are added again and logged as existing, 0x0A00 is added to item 3, and
  // 0x7777, which is no group address of the project, is dropped without a line.
  EXPECT_EQ(access_->WriteAssociationTable(table), 0);
  EXPECT_EQ(tool_->Log("project"),
            (std::vector<std::string>{"ListB[1].AddAssociation " + Group(0x0901) + " (exists)",
                                      "ListB[1].AddAssociation " + Group(0x0902) + " (exists)",
                                      "ListB[1].AddAssociation " + Group(0x8001) + " (exists)",
                                      "ListB[3].AddAssociation " + Group(0x0A00)}));
  EXPECT_EQ(device().listB[2].associations, std::vector<std::uint16_t>{0x0A00});

  tool_->failures.groupAddresses = true;
  // When the group addresses fail, the read returns 1 and the table starts unset.
  EXPECT_EQ(access_->ReadAssociationTable(table), 1);
  EXPECT_EQ(table[0], 0xFF);
}

TEST_F(ProjectAccessTest, ListBWriteBackSkipsRecordsAsLoaded) {
  access_->ReadListB(copies_.listB);
  // The records as read; WriteListB writes only the records that differ from this copy.
  const std::vector<std::uint8_t> loaded = copies_.listB;
  StoreRecord(copies_.listB, 1, "12-Light-Kitchen");
  StoreRecord(copies_.listB, 2, "5-EMPTY-ish");
  tool_->ClearLog();
  // The name written is the text after the first dash, so "12-Light-Kitchen" gives
  // "Light-Kitchen", and "EMPTY-ish" is an ordinary name.
  access_->WriteListB(copies_.listB, loaded);
  EXPECT_EQ(tool_->Log("project"), (std::vector<std::string>{"ListB[1].Name = \"Light-Kitchen\"",
                                                             "ListB[2].Name = \"EMPTY-ish\""}));
  EXPECT_EQ(device().listB[2].name, "abcdefghijklmnopqrstuvwxyz1234");  // untouched, not cut

  // Exactly EMPTY clears the name, the reverse of a null name reading as EMPTY.
  access_->SetListBText(1, "EMPTY");
  EXPECT_EQ(device().listB[0].name, "");
}

TEST_F(ProjectAccessTest, UsedTableShowsAndHidesFromItemOne) {
  copies_.used[0] = 0;
  copies_.used[1] = 0;
  copies_.used[2] = 1;
  tool_->ClearLog();
  access_->WriteUsedTable(copies_.used);
  // Item 0 is never touched; a shown item's 1 goes as VT_I1, a hidden item's 0 as VT_I4.
  EXPECT_EQ(tool_->Log("project"),
            (std::vector<std::string>{"ListA[1].Value = 0 (vt " + std::to_string(VT_I4) + ")",
                                      "ListA[2].Value = 1 (vt " + std::to_string(VT_I1) + ")"}));
}

TEST_F(ProjectAccessTest, ItemValuesAndLength) {
  // Byte 0 gives item 2 and bytes 2 and 3 the value, high byte first: 0x12 and 0x34 make 0x1234.
  std::uint8_t p[4] = {2, 0, 0x12, 0x34};
  access_->SetListAValue(p);
  EXPECT_EQ(device().listA[2].value, 0x1234);
  std::uint8_t q[4] = {2, 0, 0, 0};
  access_->GetListAValue(2, q);
  EXPECT_EQ(q[2], 0x12);
  EXPECT_EQ(q[3], 0x34);
  access_->GetListAValue(1, q);
  EXPECT_EQ(q[2], 0x34);

  // The stored length is the given one plus one: 0 gives 1, 255 gives 256.
  access_->SetObjectLength(1, 0);
  EXPECT_EQ(device().listB[0].length, 1);
  access_->SetObjectLength(1, 255);
  EXPECT_EQ(device().listB[0].length, 256);
}

TEST_F(ProjectAccessTest, LiveConnectionWritesTheDownload) {
  // Before any Open, WriteLive calls nothing on the tool and returns false.
  EXPECT_FALSE(access_->WriteLive({0xF123, {}, true}));  // no connection yet: no call
  EXPECT_EQ(access_->OpenLiveConnection(), 0);
  // The second Open reuses the connection: the log has one GetAppProc and two Opens.
  EXPECT_EQ(access_->OpenLiveConnection(), 0);
  EXPECT_EQ(connectionsMade(), 1u);

  const std::uint8_t page[7] = {3};
  const std::uint8_t window[8] = {};
  // A write whose last field is true is followed by a ConfirmMemory with the same bytes; the
  // window write with false is not.
  EXPECT_TRUE(access_->WriteLive({0xF123, page, true}));
  EXPECT_TRUE(access_->WriteLive({0x01F8, window, false}));
  access_->CloseLiveConnection();
  EXPECT_EQ(tool_->Log("connection"),
            (std::vector<std::string>{
                "GetAppProc 0 0 -1 -> 0x00000000", "Open -> 0x00000000", "Open -> 0x00000000",
                "WriteMemory 2 0xF123 7 0 0 [03 00 00 00 00 00 00] -> 0x00000000",
                "ConfirmMemory 2 0xF123 7 [03 00 00 00 00 00 00] -> 0x00000000",
                "WriteMemory 2 0x01F8 8 0 0 [00 00 00 00 00 00 00 00] -> 0x00000000", "Close"}));
  EXPECT_EQ(device().memory.flat[0x01F8], 0);
  // Opened again after Close, so destroying the access has a connection to close.
  EXPECT_EQ(access_->OpenLiveConnection(), 0);
  tool_->ClearLog();
  access_.reset();  // the run's end closes and lets the connection go
  EXPECT_EQ(tool_->Log("connection"), std::vector<std::string>{"Close"});
}

TEST_F(ProjectAccessTest, LiveConnectionFailsWithoutAnAnswerOrAnOpen) {
  // With no answer from GetAppProc, no connection is made.
  tool_->failures.noAppProc = true;
  rebuild(MakeFakeDevice(*tool_));
  EXPECT_EQ(access_->OpenLiveConnection(), 1);
  EXPECT_EQ(connectionsMade(), 0u);

  tool_->failures.noAppProc = false;
  rebuild(MakeFakeDevice(*tool_));
  // GetAppProc succeeds this time but Open fails, so the access reports no open connection.
  tool_->failures.connectionOpen = true;
  EXPECT_EQ(access_->OpenLiveConnection(), 1);
  EXPECT_FALSE(access_->liveConnectionOpen());
}

TEST_F(ProjectAccessTest, PhysicalAddressTakesIntegerTypesOnly) {
  struct Case {
    VARTYPE type;
    std::uint16_t expected;
    std::size_t traces;
  };
  // ulVal holds 0x00011105: VT_UI2 and VT_I4 both give the low 16 bits, 0x1105; VT_EMPTY gives
  // 0xFFFF with no trace line, and VT_ERROR gives 0xFFFF with one. The read returns 0 in every
  // case.
  for (const Case c : {Case{VT_UI2, 0x1105, 0}, Case{VT_I4, 0x1105, 0}, Case{VT_EMPTY, 0xFFFF, 0},
                       Case{VT_ERROR, 0xFFFF, 1}}) {
    SCOPED_TRACE(c.type);
    trace_.lines.clear();
    VARIANT given{};
    given.vt = c.type;
    given.ulVal = 0x00011105;
    tool_->failures.addressValue = given;
    std::uint16_t address = 0;
    EXPECT_EQ(access_->ReadPhysicalAddress(address), 0);
    EXPECT_EQ(address, c.expected);
    EXPECT_EQ(trace_.lines.size(), c.traces);
  }
}

}  // namespace
