// The notification page's rows and the choice a row sets, over a small table.
#include "ostrel/project/notification_list.h"

#include <gtest/gtest.h>

#include "common/exchange_contract.h"
#include "ostrel/project/object_table.h"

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

}  // namespace
