// The notification page's rows and the choice a row sets, over a small table.
#include "ostrel/project/notification_list.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/exchange_contract.h"
#include "ostrel/project/object_table.h"

using namespace project;

namespace {

class NotificationListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Slots 0..4 in the one-bit slice, in this order.
    ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, kStatus, "Output 01 Status", 0x4F));
    ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, {4, 1, 1}, "Output 01", 0x17));
    ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, kBlockOutput, "Block output", 0x4F));
    ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, kQuiet, "Output 02 Status", 0x4F));
    blob.record(3).setFlags(0x0F);
    ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, {4, 1, 40}, "Unused", 0x4F));
    blob.record(4).setInUse(0);
    BuildNotifyMatrix(blob, notify);
  }

  static constexpr ObjectKey kStatus{4, 1, 16};
  static constexpr ObjectKey kBlockOutput{152, 0, 2};
  static constexpr ObjectKey kQuiet{4, 1, 17};
  DeviceBlob blob;
  NotifyMatrix notify;
};

TEST_F(NotificationListTest, ListsNotifiableObjectsButNotFunctionBlocks) {
  // The record not in use is listed too: the list goes by class, not by use.
  EXPECT_EQ(NotificationSlots(blob), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(notify.get(kStatus), true);
  EXPECT_EQ(notify.get(kQuiet), false);
  EXPECT_EQ(notify.get(kBlockOutput), true);
}

TEST_F(NotificationListTest, ChoiceSetsTheMatrixAndTheTransmitBit) {
  SetNotification(blob, notify, 0, false);
  EXPECT_EQ(notify.get(kStatus), false);
  EXPECT_EQ(blob.record(0).flags(), 0x0F);
  SetNotification(blob, notify, 3, true);
  EXPECT_EQ(notify.get(kQuiet), true);
  EXPECT_EQ(blob.record(3).flags(), 0x4F);
  SetNotification(blob, notify, 3, true);  // setting twice keeps the bit once
  EXPECT_EQ(blob.record(3).flags(), 0x4F);
  EXPECT_EQ(blob.record(1).flags(), 0x17);  // other records untouched
}

// The one rule the list, the publishing and the image read: the matrix where it
// holds the key, the object's own transmit bit where it does not.
TEST(NotificationChoice, TheMatrixDecidesAndAKeyOutsideItKeepsItsOwnBit) {
  struct Row {
    const char* what;
    ObjectKey key;
    std::uint8_t flags;
    std::optional<bool> choice;  // nothing: the matrix does not hold the key
    bool transmits;
  } rows[] = {
      {"choice on, bit clear", {4, 1, 16}, 0x0F, true, true},
      {"choice off, bit set", {4, 1, 16}, 0x4F, false, false},
      {"kind beyond the matrix, bit set", {230, 0, 5}, 0x4F, std::nullopt, true},
      {"kind beyond the matrix, bit clear", {230, 0, 5}, 0x0F, std::nullopt, false},
      {"sub-kind beyond the matrix, bit set", {4, 12, 0}, 0x4F, std::nullopt, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DeviceBlob blob;
    NotifyMatrix notify;
    ObjectRecord record = blob.record(0);
    record.claim(row.key);
    record.setFlags(row.flags);
    if (row.choice) notify.set(row.key, *row.choice);
    EXPECT_EQ(notify.get(row.key).has_value(), row.choice.has_value());
    EXPECT_EQ(Transmits(notify, record), row.transmits);
  }
}

}  // namespace
