// The command table against the protocol: every code's name and its sizes.
#include <gtest/gtest.h>

#include <string>

#include "common/pipe_message.h"

namespace {

// One-letter names keep each table row on one line: F is the full message size, S the short one, W
// the window one and E the echo size.
constexpr std::size_t F = kPipeMessageSize;
constexpr std::size_t S = kShortMessageSize;
constexpr std::size_t W = kWindowMessageSize;
constexpr std::size_t E = kEchoSize;

// One expected protocol row: the code, its name, the bytes written for a request and for a reply,
// and the bytes the program reads after the command. Zero means nothing of that kind.
struct Row {
  int code;
  const char* name;  // "" for codes without a name
  std::size_t request, reply, programRead;
};

// code, name, request written, reply written, what the program reads after it.
constexpr Row kProtocol[] = {
    {0, "CmdWriteControl", S, E, 0},
    {1, "CmdReply", 0, 0, 0},
    {2, "CmdOpenConnection", S, S, S},
    {3, "CmdCloseConnection", S, 0, S},
    {4, "CmdHideObject", S, 0, 0},
    {5, "CmdShowObject", S, 0, 0},
    {6, "CmdStoreBlob", F, 0, 0},
    {7, "CmdGetBlob", S, F, F},
    {8, "CmdEndExchange", S, 0, 0},
    {9, "CmdGetListAValue", S, S, 0},
    {10, "CmdSetListAValue", S, 0, 0},
    {11, "CmdIdle", 0, S, 0},
    {12, "CmdGetListAText", S, S, 0},
    {13, "CmdSetListAText", S, 0, 0},
    {14, "CmdGetListBText", S, S, 0},
    {15, "CmdSetListBText", S, 0, 0},
    {16, "", 0, 0, 0},
    {17, "CmdSetObjectLength", S, 0, 0},
    {18, "CmdGetListA", S, F, F},
    {19, "CmdNoOp19", 0, 0, 0},
    {20, "CmdGetListB", S, F, F},
    {21, "CmdStoreListB", F, 0, 0},
    {22, "CmdNoOp22", 0, 0, 0},
    {23, "CmdStoreUsedTable", F, 0, 0},
    {24, "CmdGetFlagTable", S, F, F},
    {25, "CmdStoreFlagTable", F, 0, 0},
    {26, "CmdGetObjectFlags", S, F, 0},
    {27, "CmdSetObjectFlags", S, 0, 0},
    {28, "CmdGetAssociations", S, F, F},
    {29, "CmdStoreAssociations", F, 0, 0},
    {30, "CmdWriteMemory", W, W, 0},
    {31, "CmdGetPhysicalAddress", S, S, S},
    {32, "CmdWriteWindow", W, E, W},
    {33, "", 0, 0, 0},
    {34, "", 0, 0, 0},
    {35, "", 0, 0, 0},
    {36, "", 0, 0, 0},
    {37, "", 0, 0, 0},
    {38, "", 0, 0, 0},
    {39, "", 0, 0, 0},
    {40, "CmdDumpBlocks", S, F, 0},
    {41, "CmdReloadAndDump", S, F, 0},
    {42, "", 0, 0, 0},
    {200, "", 0, 0, 0},
    {255, "", 0, 0, 0},
};

// Looks up every listed code, including unnamed gaps and high codes such as 200 and 255. Each
// returned entry must carry the same code, the same name (a null name compares as empty) and all
// three sizes.
TEST(PipeCommandTable, EveryCodeHasTheProtocolsNameAndSizes) {
  for (const Row& row : kProtocol) {
    const PipeCommandInfo& info = DescribePipeCommand(static_cast<std::uint8_t>(row.code));
    SCOPED_TRACE("code " + std::to_string(row.code));
    EXPECT_EQ(info.code, row.code);
    EXPECT_EQ(std::string(info.name ? info.name : ""), row.name);
    EXPECT_EQ(info.requestSize, row.request);
    EXPECT_EQ(info.replySize, row.reply);
    EXPECT_EQ(info.programReadSize, row.programRead);
  }
}

// A new message holds the command at byte 0 and zero at byte 1. Bytes 2 and 3 hold a little-endian
// count, so 0x1234 gives 0x34 then 0x12. The two one-byte arguments sit at 4 and 5, and a
// little-endian item index at 6 and 7. Every byte from the item data offset to the end stays zero,
// and the payload spans from its offset to the end.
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
