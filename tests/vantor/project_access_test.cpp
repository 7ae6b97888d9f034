// The plug-in's reading and writing of the tool's project and its live connection,
// against an in-memory tool with failure switches.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/message_box.h"
#include "tests/vantor/exchange_fakes.h"
#include "tests/vantor/fake_ets3.h"
#include "vantor/ets_device_access.h"
#include "vantor/ets_records.h"
#include "vantor/exchange_blocks.h"

namespace {

using Project = std::shared_ptr<FakeProject>;

Project SampleProject() {
  auto p = std::make_shared<FakeProject>();
  p->listA = {{"0 Device", 1}, {"1 Enable", 1}, {"2 Switch", 0}};
  p->listB.resize(3);
  p->listB[0] = {4, "Switch", {true, false, true, false, true}, 2, 1, {0x0901, 0x0902, 0x8001}};
  p->listB[1] = {5, std::nullopt, {}, 0, 1, {}};
  p->listB[2] = {11, "abcdefghijklmnopqrstuvwxyz1234", {}, 1, 1, {}};
  p->groupAddresses = {0x0901, 0x0902, 0x8001, 0x0A00};
  p->extData = std::vector<std::uint8_t>(100, 0x11);
  return p;
}

class ProjectAccessTest : public ::testing::Test {
 protected:
  ProjectAccessTest() { rebuild(MakeFakeDevice(project_)); }
  ~ProjectAccessTest() override {
    access_.reset();
    DestroyWindow(window_);
  }

  void rebuild(ComPtr<IUnknown> object, bool windowAnswers = true) {
    access_.reset();
    if (window_) DestroyWindow(window_);
    window_ = MakeToolWindow(project_, windowAnswers);
    ComPtr<IDeviceExtData> extData;
    object.As(&extData);
    access_ =
        std::make_unique<EtsDeviceAccess>(object, extData, project_->extDataKey, &trace_, window_);
  }

  Project project_ = SampleProject();
  FakeTrace trace_;
  HWND window_ = nullptr;
  std::unique_ptr<EtsDeviceAccess> access_;
  WorkingCopies copies_;
};

TEST_F(ProjectAccessTest, ListBRecordsCarryNumberAndName) {
  access_->ReadListB(copies_.listB);
  EXPECT_EQ(RecordText(copies_.listB, 1), "5-Switch");
  EXPECT_EQ(RecordText(copies_.listB, 2), "EMPTY");
  EXPECT_EQ(RecordText(copies_.listB, 3), "12-abcdefghijklmnopqrstu");
  EXPECT_EQ(RecordText(copies_.listB, 4), "");  // beyond the list: untouched

  StoreRecord(copies_.listB, 1, "kept");
  project_->nameReadFails = true;
  access_->ReadListB(copies_.listB);
  EXPECT_EQ(RecordText(copies_.listB, 1), "kept");
}

TEST_F(ProjectAccessTest, ListAKeepsNamesAndCount) {
  EXPECT_EQ(access_->ReadListA(copies_.listA), 3u);
  EXPECT_EQ(RecordText(copies_.listA, 1), "1 Enable");
  std::array<char, 25> text{};
  access_->GetListAText(7, text);
  EXPECT_STREQ(text.data(), "fauil");
  access_->GetListAText(2, text);
  EXPECT_STREQ(text.data(), "2 Switch");
}

TEST_F(ProjectAccessTest, FlagsOctetBothWays) {
  EXPECT_EQ(access_->GetObjectFlags(1), 0x96);
  EXPECT_EQ(access_->GetObjectFlags(9), 1);  // an item that cannot be had

  access_->SetObjectFlags(1, 0x4F);
  const auto& flags = project_->listB[0].flags;
  EXPECT_TRUE(flags[FakeProject::Communication]);
  EXPECT_TRUE(flags[FakeProject::Read]);
  EXPECT_FALSE(flags[FakeProject::Write]);
  EXPECT_TRUE(flags[FakeProject::Transmit]);
  EXPECT_FALSE(flags[FakeProject::Update]);
  EXPECT_EQ(project_->listB[0].priority, 2);  // priority is not written

  access_->ReadFlagTable(copies_.flags);
  EXPECT_EQ(copies_.flags[1], 0x4E);
  EXPECT_EQ(copies_.flags[2], 0x03);  // priority 0 reads as 3
  EXPECT_EQ(copies_.flags[3], 0x01);
}

TEST_F(ProjectAccessTest, WithoutDeviceNothingIsRead) {
  rebuild(MakeNotADevice());
  copies_.flags[1] = 0x55;
  access_->ReadFlagTable(copies_.flags);
  EXPECT_EQ(copies_.flags[1], 0x55);
  EXPECT_EQ(access_->GetObjectFlags(1), 0);
  access_->ReadExtDataBlob(copies_.blob);
  EXPECT_EQ(copies_.blob[0], 0xFF);
  EXPECT_EQ(access_->ReadAssociationTable(std::span(copies_.associations).first(4096)), 1);
  EXPECT_EQ(copies_.associations[0], 0xFF);
  EXPECT_EQ(access_->OpenLiveConnection(), 1);
  const std::uint8_t page[7] = {3};
  EXPECT_TRUE(access_->WriteLive({0xF123, page, true}));  // nothing written, the echo still due
  EXPECT_TRUE(project_->log.empty());
}

TEST_F(ProjectAccessTest, BlobReadCases) {
  struct Case {
    const char* name;
    std::function<void(FakeProject&)> setup;
    std::uint8_t first, last;
    std::size_t declared, traces;
  };
  const Case cases[] = {
      {"ShortArrayRestIsUnset", [](FakeProject&) {}, 0x11, 0xFF, 0, 0},
      {"NullIsUnset", [](FakeProject& p) { p.extData.reset(); }, 0xFF, 0xFF, 0, 0},
      {"FailedReadDeclaresTheKey", [](FakeProject& p) { p.extDataReadFails = true; }, 0xFF, 0xFF, 1,
       0},
      {"OtherTypeLeavesTheBuffer", [](FakeProject& p) { p.extDataOtherType = true; }, 0x33, 0x33, 0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project_ = SampleProject();
    c.setup(*project_);
    rebuild(MakeFakeDevice(project_));
    trace_.lines.clear();
    std::fill(copies_.blob.begin(), copies_.blob.end(), 0x33);
    access_->ReadExtDataBlob(copies_.blob);
    EXPECT_EQ(copies_.blob.front(), c.first);
    EXPECT_EQ(copies_.blob.back(), c.last);
    EXPECT_EQ(project_->declaredKeys.size(), c.declared);
    ASSERT_EQ(trace_.lines.size(), c.traces);
    if (c.traces) {
      EXPECT_EQ(trace_.lines[0], "2: Unexpected variant type 00000008");
    }
  }
}

TEST_F(ProjectAccessTest, BlobWriteStoresOrReportsTheFailure) {
  std::vector<MessageBoxRecord> boxes;
  const auto previous = SetMessageBoxSink([&](const MessageBoxRecord& r) {
    boxes.push_back(r);
    return IDOK;
  });
  copies_.blob[0] = 0x42;
  access_->WriteExtDataBlob(copies_.blob);
  ASSERT_TRUE(project_->extData);
  EXPECT_EQ(project_->extData->size(), PayloadSize::DeviceBlob);
  EXPECT_EQ(project_->extData->front(), 0x42);
  EXPECT_EQ(project_->declaredKeys, std::vector<std::string>{"VANTOR-KEY"});
  EXPECT_TRUE(boxes.empty());

  project_->extDataWriteFails = true;
  access_->WriteExtDataBlob(copies_.blob);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "failed\n\n");
  EXPECT_EQ(boxes[0].caption, "INFO");
  ASSERT_EQ(trace_.lines.size(), 1u);
  EXPECT_EQ(trace_.lines[0], "2: WriteExtData failed [80070005]");
  SetMessageBoxSink(previous);
}

TEST_F(ProjectAccessTest, AssociationsReadInOrderAndAddedOnlyForExistingAddresses) {
  auto table = std::span(copies_.associations).first(PayloadSize::AssociationTable);
  EXPECT_EQ(access_->ReadAssociationTable(table), 0);
  const std::uint8_t expected[] = {1,    0, 0x01, 0x09, 1,    0,    0x02,
                                   0x09, 1, 0,    0x01, 0x80, 0xFF, 0xFF};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), table.begin()));

  // The program adds 0x0A00 and 0x7777 (no such group address) to object 3.
  const std::uint8_t added[] = {3, 0, 0x00, 0x0A, 3, 0, 0x77, 0x77};
  std::copy(std::begin(added), std::end(added), table.begin() + 12);
  project_->log.clear();
  EXPECT_EQ(access_->WriteAssociationTable(table), 0);
  EXPECT_EQ(project_->log, (std::vector<std::string>{"associate 1 0901", "associate 1 0902",
                                                     "associate 1 8001", "associate 3 0A00"}));
  EXPECT_EQ(project_->listB[2].associations, std::vector<std::uint16_t>{0x0A00});

  project_->groupAddressFails = true;
  EXPECT_EQ(access_->ReadAssociationTable(table), 1);
  EXPECT_EQ(table[0], 0xFF);
}

TEST_F(ProjectAccessTest, ListBWriteBackSkipsRecordsAsLoaded) {
  access_->ReadListB(copies_.listB);
  const std::vector<std::uint8_t> loaded = copies_.listB;
  StoreRecord(copies_.listB, 1, "12-Light-Kitchen");
  StoreRecord(copies_.listB, 2, "5-EMPTY-ish");
  project_->log.clear();
  access_->WriteListB(copies_.listB, loaded);
  EXPECT_EQ(project_->log, (std::vector<std::string>{"name 1 Light-Kitchen", "name 2 EMPTY-ish"}));
  EXPECT_EQ(project_->listB[2].name, "abcdefghijklmnopqrstuvwxyz1234");  // untouched, not cut

  access_->SetListBText(1, "EMPTY");
  EXPECT_EQ(project_->listB[0].name, "");
}

TEST_F(ProjectAccessTest, UsedTableShowsAndHidesFromItemOne) {
  copies_.used[0] = 0;
  copies_.used[1] = 0;
  copies_.used[2] = 1;
  project_->log.clear();
  access_->WriteUsedTable(copies_.used);
  EXPECT_EQ(project_->log, (std::vector<std::string>{"value 1 0", "value 2 1"}));
  EXPECT_EQ(project_->listA[1].lastPutType, VT_I4);
  EXPECT_EQ(project_->listA[2].lastPutType, VT_I1);
  EXPECT_EQ(project_->listA[0].lastPutType, VT_EMPTY);  // item 0 is never touched
}

TEST_F(ProjectAccessTest, ItemValuesAndLength) {
  std::uint8_t p[4] = {2, 0, 0x12, 0x34};
  access_->SetListAValue(p);
  EXPECT_EQ(project_->listA[2].value, 0x1234);
  std::uint8_t q[4] = {2, 0, 0, 0};
  access_->GetListAValue(2, q);
  EXPECT_EQ(q[2], 0x12);
  EXPECT_EQ(q[3], 0x34);
  access_->GetListAValue(1, q);
  EXPECT_EQ(q[2], 0x34);

  access_->SetObjectLength(1, 0);
  EXPECT_EQ(project_->listB[0].length, 1);
  access_->SetObjectLength(1, 255);
  EXPECT_EQ(project_->listB[0].length, 256);
}

TEST_F(ProjectAccessTest, LiveConnectionWritesTheDownload) {
  EXPECT_FALSE(access_->WriteLive({0xF123, {}, true}));  // no connection yet: no call
  EXPECT_EQ(access_->OpenLiveConnection(), 0);
  EXPECT_EQ(access_->OpenLiveConnection(), 0);
  EXPECT_EQ(project_->connectionsMade, 1);

  const std::uint8_t page[7] = {3};
  const std::uint8_t window[8] = {};
  EXPECT_TRUE(access_->WriteLive({0xF123, page, true}));
  EXPECT_TRUE(access_->WriteLive({0x01F8, window, false}));
  access_->CloseLiveConnection();
  EXPECT_EQ(project_->log,
            (std::vector<std::string>{"open", "open", "write 2 F123 7", "confirm 2 F123 7",
                                      "write 2 01F8 8", "close"}));
  EXPECT_EQ(access_->OpenLiveConnection(), 0);
  access_.reset();  // the run's end closes and lets the connection go
  EXPECT_FALSE(project_->connectionOpen);
}

TEST_F(ProjectAccessTest, LiveConnectionFailsWithoutAnAnswerOrAnOpen) {
  rebuild(MakeFakeDevice(project_), false);
  EXPECT_EQ(access_->OpenLiveConnection(), 1);
  EXPECT_EQ(project_->connectionsMade, 0);

  rebuild(MakeFakeDevice(project_));
  project_->connectionOpenFails = true;
  EXPECT_EQ(access_->OpenLiveConnection(), 1);
  EXPECT_FALSE(access_->liveConnectionOpen());
}

TEST_F(ProjectAccessTest, PhysicalAddressTakesIntegerTypesOnly) {
  struct Case {
    VARTYPE type;
    std::uint16_t expected;
    std::size_t traces;
  };
  for (const Case c : {Case{VT_UI2, 0x1105, 0}, Case{VT_I4, 0x1105, 0}, Case{VT_EMPTY, 0xFFFF, 0},
                       Case{VT_ERROR, 0xFFFF, 1}}) {
    SCOPED_TRACE(c.type);
    trace_.lines.clear();
    project_->individualAddress.vt = c.type;
    project_->individualAddress.llVal = 0;
    project_->individualAddress.ulVal = 0x00011105;
    project_->individualAddress.vt = c.type;
    std::uint16_t address = 0;
    EXPECT_EQ(access_->ReadPhysicalAddress(address), 0);
    EXPECT_EQ(address, c.expected);
    EXPECT_EQ(trace_.lines.size(), c.traces);
  }
}

}  // namespace
