// The physical-address exchange: the reply's two payload bytes little-endian,
// and no address for a missing or short reply.
#include "ostrel/project/physical_address.h"

#include <gtest/gtest.h>

#include "tests/project/project_fakes.h"

using namespace project;

namespace {

using PhysicalAddressTest = ProjectExchangeTest;

TEST_F(PhysicalAddressTest, ReplyPayloadIsTheAddressLittleEndian) {
  struct Case {
    std::size_t replyLength;  // 0: no reply
    std::uint16_t expected;
  };
  const Case cases[] = {{kShortMessageSize, 0x1105}, {8, 0x1105}, {7, 0xFFFF}, {0, 0xFFFF}};
  for (const Case& c : cases) {
    pipe.replies.clear();
    if (c.replyLength > 0) {
      std::vector<std::uint8_t> reply(c.replyLength, 0);
      reply[0] = CmdReply;
      if (c.replyLength > 6) reply[6] = 0x05;
      if (c.replyLength > 7) reply[7] = 0x11;
      pipe.replies[CmdGetPhysicalAddress] = reply;
    }
    EXPECT_EQ(RequestPhysicalAddress(link), c.expected) << c.replyLength;
    EXPECT_EQ(pipe.writes.back().command, CmdGetPhysicalAddress);
  }
}

}  // namespace
