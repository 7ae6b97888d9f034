// The message buffer: where its fields sit, and that a new message is all zero.
#include "common/pipe_message.h"

#include <gtest/gtest.h>

namespace {

TEST(PipeMessageFrame, FieldsSitWhereThePeerReadsThemAndTheRestIsZero) {
  PipeMessage message(CmdGetListA);
  message.setCount(0x1234);
  message.setArgument(7);
  message.setArgument2(9);
  message.setItemIndex(0x0201);
  EXPECT_EQ(message[0], CmdGetListA);
  EXPECT_EQ(message[1], 0);
  EXPECT_EQ(message[2], 0x34);  // little-endian count
  EXPECT_EQ(message[3], 0x12);
  EXPECT_EQ(message[4], 7);
  EXPECT_EQ(message[5], 9);
  EXPECT_EQ(message[6], 0x01);
  EXPECT_EQ(message[7], 0x02);
  for (std::size_t offset = PipeOffset::ItemData; offset < kPipeMessageSize; ++offset) {
    ASSERT_EQ(message[offset], 0) << "offset " << offset;
  }
  EXPECT_EQ(message.payload().size(), kPipeMessageSize - PipeOffset::Payload);
}

}  // namespace
