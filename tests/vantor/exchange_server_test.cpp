// The exchange server's answers to every pipe command, its idle notice, its stores and
// its write-back, driven through poll() with a fake transport and device.
#include "vantor/exchange_server.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "tests/vantor/exchange_fakes.h"

namespace {

namespace fs = std::filesystem;

Bytes Message(std::uint8_t code, std::size_t size) {
  // The message is zero-filled with the command code in byte 0. Its length is the size the fake
  // transport reports as read.
  Bytes message(size, 0);
  message[0] = code;
  return message;
}

class ExchangeServerTest : public ::testing::Test {
 protected:
  // The dump file is named per process inside folder_. loadBlocks runs once here, and the device
  // calls it makes are cleared, so each test sees only its own calls. server_ is declared after
  // the transport, device and trace it refers to, so it is built after them and destroyed before
  // them.
  ExchangeServerTest()
      : folder_(fs::temp_directory_path() / ("vantor-exchange-" + std::to_string(::getpid()))),
        server_(transport_, device_, &trace_, folder_ / "temp.zorvex") {
    fs::create_directories(folder_);
    server_.loadBlocks();
    device_.calls.clear();
  }
  ~ExchangeServerTest() override { fs::remove_all(folder_); }

  // Queues one message and polls once, returning the state after that poll.
  ExchangeServer::State send(Bytes message) {
    transport_.incoming.push_back(std::move(message));
    return server_.poll();
  }
  void emptyPolls(int count) {
    // With nothing queued, each poll is an empty poll that counts toward the idle notice.
    for (int i = 0; i < count; ++i) server_.poll();
  }
  std::vector<FakeTransport::Written> replies() {
    // Keeps only replies and drops idle notices.
    std::vector<FakeTransport::Written> result;
    for (auto& w : transport_.written) {
      if (!w.idle) result.push_back(w);
    }
    return result;
  }

  fs::path folder_;
  FakeTransport transport_;
  FakeDevice device_;
  FakeTrace trace_;
  ExchangeServer server_;
};

struct ReplyCase {
  const char* name;
  std::uint8_t code;
  std::size_t requestSize;
  std::function<void(Bytes&)> fill;
  // replyCount is the number of writes expected after the single request.
  std::size_t replyCount;  // 0: no reply
  std::size_t replySize;
  std::uint8_t byte0;
  std::optional<std::uint16_t> count;  // bytes 2-3 of the reply
  std::optional<std::uint8_t> byte4;
  // Only the first device call is compared.
  const char* deviceCall;  // nullptr: the device is not called
};

void Item(Bytes& m, std::uint16_t item) {
  // The item number is written low byte first into bytes 6 and 7, so 3 becomes 03 00.
  m[6] = static_cast<std::uint8_t>(item);
  m[7] = static_cast<std::uint8_t>(item >> 8);
}

// One request per command code, including codes that must be ignored. Each row gives the expected
// reply count, reply size, byte 0, the little-endian count in bytes 2 and 3, byte 4, and the first
// device call.
const ReplyCase kReplyCases[] = {
    {"WriteControlEchoes13",
     CmdWriteControl,
     30,
     [](Bytes& m) {
       // The length goes in byte 2. The reply is a 13-byte echo.
       m[2] = 7;
       m[6] = 3;
     },
     1,
     13,
     0,
     7,
     {},
     "WriteLive F123 7 confirm"},
    {"ReplyCodeDoesNothing", CmdReply, 30, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"OpenConnectionAnswersResult",
     CmdOpenConnection,
     30,
     [](Bytes& m) { m[4] = 9; },
     1,
     30,
     1,
     {},
     0,
     "OpenLiveConnection"},
    {"CloseConnectionHasNoReply",
     CmdCloseConnection,
     30,
     nullptr,
     0,
     0,
     0,
     {},
     {},
     "CloseLiveConnection"},
    {"HideObject", CmdHideObject, 30, [](Bytes& m) { m[4] = 5; }, 0, 0, 0, {}, {}, "HideObject 5"},
    {"ShowObject", CmdShowObject, 30, [](Bytes& m) { m[4] = 5; }, 0, 0, 0, {}, {}, "ShowObject 5"},
    {"StoreBlobHasNoReply", CmdStoreBlob, kPipeMessageSize, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"GetBlobSendsHeldImage", CmdGetBlob, 30, nullptr, 1, kPipeMessageSize, 1, 0, {}, nullptr},
    {"EndExchangeHasNoReply", CmdEndExchange, 30, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"GetListAValue",
     CmdGetListAValue,
     30,
     [](Bytes& m) {
       m[2] = 2;
       Item(m, 3);
     },
     1,
     30,
     1,
     2,
     {},
     "GetListAValue 2 3"},
    {"SetListAValue",
     CmdSetListAValue,
     30,
     [](Bytes& m) {
       Item(m, 3);
       m[8] = 0x12;
       m[9] = 0x34;
     },
     0,
     0,
     0,
     {},
     {},
     "SetListAValue 3 4660"},
    {"IdleCodeDoesNothing", CmdIdle, 30, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"GetListATextKeepsCode",
     CmdGetListAText,
     30,
     [](Bytes& m) { Item(m, 3); },
     1,
     30,
     CmdGetListAText,
     {},
     {},
     "GetListAText 3"},
    {"SetListAText",
     CmdSetListAText,
     30,
     [](Bytes& m) {
       Item(m, 3);
       std::memcpy(&m[8], "Hello", 5);
     },
     0,
     0,
     0,
     {},
     {},
     "SetListAText 3 Hello"},
    {"GetListBTextKeepsCode",
     CmdGetListBText,
     30,
     [](Bytes& m) { Item(m, 4); },
     1,
     30,
     CmdGetListBText,
     {},
     {},
     "GetListBText 4"},
    {"SetListBText",
     CmdSetListBText,
     30,
     [](Bytes& m) {
       Item(m, 4);
       std::memcpy(&m[8], "5-Switch", 8);
     },
     0,
     0,
     0,
     {},
     {},
     "SetListBText 4 5-Switch"},
    {"Code16DoesNothing", 16, 30, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"SetObjectLength",
     CmdSetObjectLength,
     30,
     [](Bytes& m) {
       m[4] = 1;
       Item(m, 2);
       m[8] = 7;
     },
     0,
     0,
     0,
     {},
     {},
     "SetObjectLength 2 7"},
    {"GetListACarriesCount", CmdGetListA, 30, nullptr, 1, kPipeMessageSize, 1, 7, {}, nullptr},
    {"NoOp19", CmdNoOp19, 30, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"GetListBCarriesZero", CmdGetListB, 30, nullptr, 1, kPipeMessageSize, 1, 0, {}, nullptr},
    {"StoreListB", CmdStoreListB, kPipeMessageSize, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"NoOp22", CmdNoOp22, 30, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"StoreUsedTable", CmdStoreUsedTable, kPipeMessageSize, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"GetFlagTable", CmdGetFlagTable, 30, nullptr, 1, kPipeMessageSize, 1, 0, {}, nullptr},
    {"StoreFlagTable", CmdStoreFlagTable, kPipeMessageSize, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"GetObjectFlagsFullMessage",
     CmdGetObjectFlags,
     30,
     [](Bytes& m) { m[4] = 2; },
     1,
     kPipeMessageSize,
     1,
     {},
     0x96,
     "GetObjectFlags 2"},
    {"SetObjectFlags",
     CmdSetObjectFlags,
     30,
     [](Bytes& m) {
       m[4] = 2;
       m[5] = 0x4F;
     },
     0,
     0,
     0,
     {},
     {},
     "SetObjectFlags 2 79"},
    {"GetAssociations", CmdGetAssociations, 30, nullptr, 1, kPipeMessageSize, 1, 0, {}, nullptr},
    {"StoreAssociations",
     CmdStoreAssociations,
     kPipeMessageSize,
     nullptr,
     0,
     0,
     0,
     {},
     {},
     nullptr},
    {"WriteMemoryEchoes50",
     CmdWriteMemory,
     50,
     [](Bytes& m) {
       m[2] = 4;
       // Bytes 6 and 7 form the address high byte first: 0x80, 0x00 gives 0x8000.
       m[6] = 0x80;
       m[7] = 0x00;
     },
     1,
     50,
     CmdWriteMemory,
     4,
     {},
     "WriteLive 8000 4 confirm"},
    {"GetPhysicalAddress",
     CmdGetPhysicalAddress,
     30,
     nullptr,
     1,
     30,
     1,
     {},
     {},
     "ReadPhysicalAddress"},
    {"WriteWindowEchoes13",
     CmdWriteWindow,
     50,
     [](Bytes& m) {
       m[2] = 8;
       // The offset byte 0xF8 lands at 0x01F8. A window write is sent without " confirm", while
       // control and memory writes are confirmed.
       m[6] = 0xF8;
     },
     1,
     13,
     CmdWriteWindow,
     8,
     {},
     "WriteLive 01F8 8"},
    {"Code33DoesNothing", 33, 30, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"Code39DoesNothing", 39, 30, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"DumpBlocksSendsFive", CmdDumpBlocks, 30, nullptr, 5, kPipeMessageSize, 1, {}, {}, nullptr},
    {"ReloadAndDumpSendsFive",
     CmdReloadAndDump,
     30,
     nullptr,
     5,
     kPipeMessageSize,
     1,
     {},
     {},
     "ReadExtDataBlob"},
    {"Code42IsIgnored", 42, 30, nullptr, 0, 0, 0, {}, {}, nullptr},
    {"Code255IsIgnored", 255, 30, nullptr, 0, 0, 0, {}, {}, nullptr},
};

// Each case gets its own transport, device and server, so replies and calls from different cases
// cannot mix. The 50 empty polls first let the test prove that any message, even an ignored code,
// resets the idle counter to 0. 50 is below the 101 empty polls after which an idle notice would
// add a write.
TEST_F(ExchangeServerTest, EveryCommandGetsTheReplyOfTheTable) {
  for (const ReplyCase& c : kReplyCases) {
    SCOPED_TRACE(c.name);
    FakeTransport transport;
    FakeDevice device;
    ExchangeServer server(transport, device, &trace_, folder_ / "temp.zorvex");
    server.loadBlocks();
    device.calls.clear();
    for (int i = 0; i < 50; ++i) server.poll();
    ASSERT_EQ(server.idleCounter(), 50u);

    Bytes request = Message(c.code, c.requestSize);
    if (c.fill) c.fill(request);
    transport.incoming.push_back(request);
    server.poll();

    EXPECT_EQ(server.idleCounter(), 0u);
    ASSERT_EQ(transport.written.size(), c.replyCount);
    if (c.replyCount > 0) {
      const Bytes& reply = transport.written.front().bytes;
      ASSERT_EQ(reply.size(), c.replySize);
      EXPECT_EQ(reply[0], c.byte0);
      if (c.count) {
        // The count is read low byte first from bytes 2 and 3.
        EXPECT_EQ(reply[2] | (reply[3] << 8), *c.count);
      }
      if (c.byte4) {
        EXPECT_EQ(reply[4], *c.byte4);
      }
    }
    if (c.deviceCall) {
      ASSERT_FALSE(device.calls.empty());
      EXPECT_EQ(device.calls.front(), c.deviceCall);
    } else {
      EXPECT_TRUE(device.calls.empty());
    }
  }
}

TEST_F(ExchangeServerTest, RepliesCarryTheirValues) {
  send(Message(CmdGetBlob, 30));
  send(Message(CmdGetPhysicalAddress, 30));
  Bytes text = Message(CmdGetListBText, 30);
  Item(text, 4);
  send(text);
  Bytes value = Message(CmdGetListAValue, 30);
  // Only the size is set. Item bytes 6 and 7 stay 0.
  value[2] = 2;
  send(value);

  const auto r = replies();
  ASSERT_EQ(r.size(), 4u);
  // The payload starts at byte 6 and carries the whole held blob, from its first byte to its last.
  EXPECT_EQ(r[0].bytes[6], 0x42);
  EXPECT_EQ(r[0].bytes[6 + PayloadSize::DeviceBlob - 1], 0x42);
  EXPECT_EQ(r[1].bytes[6], 0x05);  // individual address 0x1105, low byte first
  EXPECT_EQ(r[1].bytes[7], 0x11);
  EXPECT_STREQ(reinterpret_cast<const char*>(&r[2].bytes[8]), "5-Switch");
  EXPECT_EQ(r[3].bytes[8], 0x12);
  EXPECT_EQ(r[3].bytes[9], 0x34);
}

TEST_F(ExchangeServerTest, RepliesWaitTheirPauseFirst) {
  struct Case {
    std::uint8_t code;
    unsigned pause;                              // the length of each pause
    std::vector<std::size_t> pausesBeforeReply;  // pauses made when each reply goes out
  };
  const Case cases[] = {
      {CmdGetBlob, 50, {1}},
      {CmdGetListAValue, 1, {1}},
      {CmdGetListAText, 1, {1}},
      {CmdGetListBText, 1, {1}},
      {CmdGetListA, 1, {1}},
      {CmdGetListB, 1, {1}},
      {CmdGetFlagTable, 1, {1}},
      {CmdGetAssociations, 1, {1}},
      {CmdWriteControl, 0, {0}},
      {CmdOpenConnection, 0, {0}},
      {CmdGetObjectFlags, 0, {0}},
      {CmdWriteMemory, 0, {0}},
      {CmdGetPhysicalAddress, 0, {0}},
      {CmdWriteWindow, 0, {0}},
      {CmdDumpBlocks, 0, {0, 0, 0, 0, 0}},
      {CmdReloadAndDump, 50, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    transport_.pauses.clear();
    std::vector<std::size_t> pausesBeforeReply;
    // Records how many pauses had been made when each reply went out. Reads of held blocks pause
    // once before replying (50 for the blob, 1 for the rest). Live commands and the plain dump do
    // not pause. Reload-and-dump pauses 50 before each of its five replies.
    transport_.onReply = [&] { pausesBeforeReply.push_back(transport_.pauses.size()); };
    send(Message(c.code, 30));
    EXPECT_EQ(pausesBeforeReply, c.pausesBeforeReply);
    for (unsigned pause : transport_.pauses) EXPECT_EQ(pause, c.pause);
  }
}

TEST_F(ExchangeServerTest, AssociationReplyEndsInUnsetBytes) {
  send(Message(CmdGetAssociations, 30));
  const Bytes reply = replies().at(0).bytes;
  EXPECT_EQ(reply[6 + 2], 0x01);  // the fake's one entry
  for (std::size_t i = PayloadSize::AssociationTable;
       i < PayloadSize::AssociationTable + kAssociationTail; ++i) {
    ASSERT_EQ(reply[6 + i], 0xFF) << i;
  }
}

TEST_F(ExchangeServerTest, IdleNoticeFollowsThe101stEmptyPollWithTheLastMessage) {
  Bytes last = Message(CmdCloseConnection, 30);
  // Bytes 1 to 29 get distinct values so the notice can be shown to copy them.
  for (std::size_t i = 1; i < 30; ++i) last[i] = static_cast<std::uint8_t>(0xA0 + i);
  send(last);

  // 101 empty polls write nothing; the 102nd writes the first notice.
  emptyPolls(101);
  EXPECT_TRUE(transport_.written.empty());
  emptyPolls(1);
  ASSERT_EQ(transport_.written.size(), 1u);
  const auto& notice = transport_.written[0];
  EXPECT_TRUE(notice.idle);
  ASSERT_EQ(notice.bytes.size(), kShortMessageSize);
  EXPECT_EQ(notice.bytes[0], CmdIdle);
  // The notice is a short message with CmdIdle in byte 0 and the rest taken from the last message
  // received.
  EXPECT_TRUE(std::equal(last.begin() + 1, last.end(), notice.bytes.begin() + 1));

  emptyPolls(2);
  // Once the limit is passed, each further empty poll writes another notice.
  EXPECT_EQ(transport_.written.size(), 3u);

  send(Message(16, 30));  // any message starts the count again
  emptyPolls(101);
  EXPECT_EQ(transport_.written.size(), 3u);
}

TEST_F(ExchangeServerTest, StoreThenGetReturnsTheStoredMessage) {
  struct Case {
    std::uint8_t store, get, byte0;
  };
  // A get returns the stored message unchanged except byte 0. Blob, flags and associations keep
  // their store code in byte 0; list B comes back with CmdReply.
  for (const Case c :
       {Case{CmdStoreBlob, CmdGetBlob, CmdStoreBlob}, Case{CmdStoreListB, CmdGetListB, CmdReply},
        Case{CmdStoreFlagTable, CmdGetFlagTable, CmdStoreFlagTable},
        Case{CmdStoreAssociations, CmdGetAssociations, CmdStoreAssociations}}) {
    SCOPED_TRACE(static_cast<int>(c.store));
    Bytes stored = Message(c.store, kPipeMessageSize);
    // i * 7 is truncated to a byte, so every position gets a known value.
    for (std::size_t i = 1; i < stored.size(); ++i) stored[i] = static_cast<std::uint8_t>(i * 7);
    send(stored);
    transport_.written.clear();
    send(Message(c.get, 30));
    ASSERT_EQ(transport_.written.size(), 1u);
    Bytes expected = stored;
    expected[0] = c.byte0;
    EXPECT_EQ(transport_.written[0].bytes, expected);
  }
}

// A store one byte shorter than its block leaves the block clean and the held image unchanged, and
// writes a single level-2 trace. The used table has no get command, so its get code is not used.
// Ending the exchange afterwards causes no device writes, because nothing is dirty.
TEST_F(ExchangeServerTest, ShortStoreIsIgnoredAndTraced) {
  struct Case {
    std::uint8_t store, get;
    BlockId block;
  };
  for (const Case c : {Case{CmdStoreBlob, CmdGetBlob, BlockId::DeviceBlob},
                       Case{CmdStoreListB, CmdGetListB, BlockId::ListB},
                       Case{CmdStoreUsedTable, 0, BlockId::UsedTable},
                       Case{CmdStoreFlagTable, CmdGetFlagTable, BlockId::FlagTable},
                       Case{CmdStoreAssociations, CmdGetAssociations, BlockId::Associations}}) {
    SCOPED_TRACE(static_cast<int>(c.store));
    trace_.lines.clear();
    // A copy is taken, so the comparison afterwards does not read the same storage that is being
    // checked.
    const Bytes before =
        Bytes(server_.heldImage(c.block).bytes().begin(), server_.heldImage(c.block).bytes().end());
    send(Message(c.store, PipeOffset::Payload + StoredPayloadSize(c.block) - 1));
    EXPECT_FALSE(server_.dirty(c.block));
    ASSERT_EQ(trace_.lines.size(), 1u);
    EXPECT_EQ(trace_.lines[0].rfind("2: Store of block", 0), 0u) << trace_.lines[0];
    EXPECT_TRUE(
        std::equal(before.begin(), before.end(), server_.heldImage(c.block).bytes().begin()));
  }
  send(Message(CmdEndExchange, 30));
  EXPECT_TRUE(device_.calls.empty());
}

// Whatever order the stores come in, write-back goes used table, list B, flags, associations,
// blob, and writes only the blocks that were stored. The sizes logged are the full block sizes.
// With no stores there are no writes.
TEST_F(ExchangeServerTest, WriteBackFollowsTheFixedOrderWhateverTheStoreOrder) {
  struct Case {
    std::vector<std::uint8_t> stores;
    std::vector<std::string> writes;
  };
  const Case cases[] = {
      {{CmdStoreBlob, CmdStoreAssociations, CmdStoreFlagTable, CmdStoreListB, CmdStoreUsedTable},
       {"WriteUsedTable 256", "WriteListB 12800", "WriteFlagTable 256",
        "WriteAssociationTable 4096", "WriteExtDataBlob 54498"}},
      {{CmdStoreBlob, CmdStoreFlagTable}, {"WriteFlagTable 256", "WriteExtDataBlob 54498"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    FakeTransport transport;
    FakeDevice device;
    // An empty dump path; this test never dumps.
    ExchangeServer server(transport, device, &trace_, {});
    server.loadBlocks();
    device.calls.clear();
    for (std::uint8_t code : c.stores)
      transport.incoming.push_back(Message(code, kPipeMessageSize));
    transport.incoming.push_back(Message(CmdEndExchange, 30));
    // Polls until the end message moves the server out of Serving.
    while (server.poll() == ExchangeServer::State::Serving) {
    }
    EXPECT_EQ(server.state(), ExchangeServer::State::Ended);
    EXPECT_EQ(device.calls, c.writes);
  }
}

TEST_F(ExchangeServerTest, WriteBackGivesTheStoredBytesAndListBAsLoaded) {
  Bytes blob = Message(CmdStoreBlob, kPipeMessageSize);
  blob[6] = 0x11;
  blob[6 + PayloadSize::DeviceBlob - 1] = 0x22;
  send(blob);
  Bytes listB = Message(CmdStoreListB, kPipeMessageSize);
  // Eight bytes copies "5-Light" with its NUL into record 1.
  std::memcpy(&listB[6 + kListEntrySize], "5-Light", 8);
  send(listB);
  send(Message(CmdEndExchange, 30));

  ASSERT_EQ(device_.writtenBlob.size(), PayloadSize::DeviceBlob);
  EXPECT_EQ(device_.writtenBlob.front(), 0x11);
  EXPECT_EQ(device_.writtenBlob.back(), 0x22);
  EXPECT_STREQ(reinterpret_cast<const char*>(&device_.writtenListB[kListEntrySize]), "5-Light");
  // WriteListB receives the edited record together with the record as loaded from the fake's
  // ReadListB.
  EXPECT_STREQ(reinterpret_cast<const char*>(&device_.loadedListB[kListEntrySize]), "5-Switch");
}

// A gone peer with an empty queue turns the run Lost on that poll. The stored blob is never
// written, and one level-2 trace is made.
TEST_F(ExchangeServerTest, LostProgramEndsTheRunWithoutWriteBack) {
  send(Message(CmdStoreBlob, kPipeMessageSize));
  transport_.gone = true;
  EXPECT_EQ(server_.poll(), ExchangeServer::State::Lost);
  EXPECT_TRUE(device_.calls.empty());
  ASSERT_EQ(trace_.lines.size(), 1u);
  EXPECT_EQ(trace_.lines[0].rfind("2: ", 0), 0u);

  // A message still queued when the program closed is read first.
  FakeTransport transport;
  FakeDevice device;
  ExchangeServer server(transport, device, &trace_, {});
  transport.incoming.push_back(Message(CmdEndExchange, 30));
  transport.gone = true;
  EXPECT_EQ(server.poll(), ExchangeServer::State::Ended);
}

// abandon has no effect once the run has Ended. On a run still serving it sets Lost, and later
// polls stay Lost even with an end message queued, so nothing is written back.
TEST_F(ExchangeServerTest, AbandonEndsOnlyARunThatIsServing) {
  send(Message(CmdEndExchange, 30));
  server_.abandon("The program exited");
  EXPECT_EQ(server_.state(), ExchangeServer::State::Ended);

  FakeTransport transport;
  FakeDevice device;
  ExchangeServer server(transport, device, &trace_, {});
  server.abandon("The program exited");
  EXPECT_EQ(server.state(), ExchangeServer::State::Lost);
  transport.incoming.push_back(Message(CmdEndExchange, 30));
  EXPECT_EQ(server.poll(), ExchangeServer::State::Lost);
  EXPECT_TRUE(device.calls.empty());
}

// A refused write's trace names the real reason: a length the message does not
// carry, or bytes past the window's end.
TEST_F(ExchangeServerTest, LiveWritesAreRefusedOrUnansweredWhenTheyCannotBeMade) {
  // calls and echoes are the expected device calls and written replies. The control cases show the
  // data starting at byte 6: 24 bytes fit a 30-byte message, 25 do not. A window offset of 0xF8
  // plus 8 bytes reaches exactly 0x0200; 0xF9 plus 8 passes it. In NoConnection the device is
  // called but no echo follows, because the write fails.
  struct Case {
    const char* name;
    std::uint8_t code;
    std::size_t size;
    std::uint16_t length;
    std::uint8_t offset;  // byte 6
    bool connected;
    std::size_t calls, echoes;
    const char* trace;  // nullptr: none
  };
  const Case cases[] = {
      {"ControlTooLong", CmdWriteControl, 30, 25, 0, true, 0, 0, "length 25 does not fit 30 bytes"},
      {"WindowTooLong", CmdWriteWindow, 50, 44, 0, true, 0, 0, "length 44 does not fit 50 bytes"},
      {"WindowPastItsEnd", CmdWriteWindow, 50, 8, 0xF9, true, 0, 0,
       "8 bytes at 0x01F9 pass the end of the area at 0x0200"},
      {"MemoryTooLong", CmdWriteMemory, 50, 41, 0, true, 0, 0, "length 41 does not fit 50 bytes"},
      {"ControlFits", CmdWriteControl, 30, 24, 0, true, 1, 1, nullptr},
      {"NoConnection", CmdWriteWindow, 50, 8, 0, false, 1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport_.written.clear();
    device_.calls.clear();
    trace_.lines.clear();
    device_.connected = c.connected;
    Bytes m = Message(c.code, c.size);
    m[2] = static_cast<std::uint8_t>(c.length);
    m[6] = c.offset;
    send(m);
    EXPECT_EQ(device_.calls.size(), c.calls);
    EXPECT_EQ(transport_.written.size(), c.echoes);
    ASSERT_EQ(trace_.lines.size(), c.trace ? 1u : 0u);
    if (c.trace) {
      EXPECT_NE(trace_.lines[0].find(c.trace), std::string::npos) << trace_.lines[0];
    }
  }
}

// When the device throws, that command gets no reply and one trace line, and the very next command
// is still answered.
TEST_F(ExchangeServerTest, FailingCommandSendsNoReplyAndPollingGoesOn) {
  device_.failItemCalls = true;
  Bytes m = Message(CmdGetObjectFlags, 30);
  m[4] = 2;
  send(m);
  EXPECT_TRUE(transport_.written.empty());
  ASSERT_EQ(trace_.lines.size(), 1u);
  send(Message(CmdGetBlob, 30));
  EXPECT_EQ(transport_.written.size(), 1u);
}

// A reply built in the reused buffer carries nothing of the message before it (here
// the whole device blob): only its own fields are set.
TEST_F(ExchangeServerTest, RepliesBuiltFieldByFieldCarryNothingOfThePreviousReply) {
  // The blob reply comes first to fill the buffer, and byte Payload + 10 confirms it held data.
  // The flags reply sets only byte 0 and the argument byte. The address reply sets only byte 0 and
  // the two payload bytes. Every byte after those must be zero.
  for (const std::uint8_t code : {CmdGetObjectFlags, CmdGetPhysicalAddress}) {
    SCOPED_TRACE(static_cast<int>(code));
    transport_.written.clear();
    send(Message(CmdGetBlob, 30));
    Bytes m = Message(code, 30);
    m[4] = 2;
    send(m);
    const auto r = replies();
    ASSERT_EQ(r.size(), 2u);
    ASSERT_NE(r[0].bytes[PipeOffset::Payload + 10], 0);
    EXPECT_EQ(r[1].bytes[0], CmdReply);
    const std::size_t firstUnset =
        code == CmdGetObjectFlags ? PipeOffset::Argument2 : PipeOffset::Payload + 2;
    if (code == CmdGetObjectFlags) {
      EXPECT_EQ(r[1].bytes[PipeOffset::Argument], 0x96);
    }
    for (std::size_t i = firstUnset; i < r[1].bytes.size(); ++i) {
      ASSERT_EQ(r[1].bytes[i], 0) << "byte " << i;
    }
  }
}

// The full message yields 22 'x' (bytes 8 to 29) with no terminator in it. The 10-byte message
// yields only "AB", even though the first message's 'x' bytes may still lie beyond. The item is 0
// because bytes 6 and 7 are zero.
TEST_F(ExchangeServerTest, TextCommandsTakeTextOnlyFromReceivedBytes) {
  Bytes full = Message(CmdSetListBText, 30);
  std::memset(&full[8], 'x', 22);
  send(full);
  Bytes cut = Message(CmdSetListBText, 10);
  cut[8] = 'A';
  cut[9] = 'B';
  send(cut);
  ASSERT_EQ(device_.calls.size(), 2u);
  EXPECT_EQ(device_.calls[0], "SetListBText 0 " + std::string(22, 'x'));
  EXPECT_EQ(device_.calls[1], "SetListBText 0 AB");
}

// The file holds five whole blocks and has permission bits 0600. Block 0 starts with CmdReply, and
// block 4 is the stored flag table, which keeps its store code. The same five are sent as replies.
TEST_F(ExchangeServerTest, DumpWritesFiveBlocksToAPrivateFile) {
  send(Message(CmdStoreFlagTable, kPipeMessageSize));
  send(Message(CmdDumpBlocks, 30));
  const fs::path file = folder_ / "temp.zorvex";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), 5 * kPipeMessageSize);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::ifstream in(file, std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes[0], CmdReply);
  EXPECT_EQ(bytes[4 * kPipeMessageSize], CmdStoreFlagTable);
  const auto r = replies();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[4].bytes[0], CmdStoreFlagTable);
}

// At each reply the test measures how many blocks are already filed. A dump sends block i before
// filing it, so it sees 0 to 4. Reload-and-dump files its fifth block before sending it, so it
// sees 5 last. Each run starts again from an empty file.
TEST_F(ExchangeServerTest, DumpSendsEachBlockBeforeFilingItAndReloadFilesTheLastFirst) {
  struct Case {
    std::uint8_t code;
    std::vector<std::uintmax_t> blocksFiledAtEachReply;
  };
  const fs::path file = folder_ / "temp.zorvex";
  for (const Case& c :
       {Case{CmdDumpBlocks, {0, 1, 2, 3, 4}}, Case{CmdReloadAndDump, {0, 1, 2, 3, 5}}}) {
    SCOPED_TRACE(static_cast<int>(c.code));
    std::vector<std::uintmax_t> filed;
    transport_.onReply = [&] { filed.push_back(fs::file_size(file) / kPipeMessageSize); };
    send(Message(c.code, 30));
    EXPECT_EQ(filed, c.blocksFiledAtEachReply);
    EXPECT_EQ(fs::file_size(file), 5 * kPipeMessageSize);
  }
}

// The symlinked dump path is refused. The target keeps its 4 bytes "keep", no reply is sent and
// one trace is written.
TEST_F(ExchangeServerTest, DumpRefusesASymlinkAndSendsNothing) {
  const fs::path target = folder_ / "elsewhere";
  std::ofstream(target) << "keep";
  fs::create_symlink(target, folder_ / "temp.zorvex");
  send(Message(CmdDumpBlocks, 30));
  EXPECT_TRUE(transport_.written.empty());
  EXPECT_EQ(fs::file_size(target), 4u);
  EXPECT_EQ(trace_.lines.size(), 1u);
}

// Reload-and-dump sends freshly read device data (blob 0x77, list-A count 7). A later get still
// returns the held blob of 0x42 loaded by the fixture.
TEST_F(ExchangeServerTest, ReloadAndDumpLeavesTheHeldImages) {
  device_.blobByte = 0x77;
  send(Message(CmdReloadAndDump, 30));
  ASSERT_EQ(replies().size(), 5u);
  EXPECT_EQ(replies()[0].bytes[6], 0x77);
  EXPECT_EQ(replies()[1].bytes[2], 7);  // the list-A count
  transport_.written.clear();
  send(Message(CmdGetBlob, 30));
  EXPECT_EQ(replies().at(0).bytes[6], 0x42);
}

}  // namespace
