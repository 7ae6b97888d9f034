// The delivery rules of the pipe, on a real server and client in two threads.
#include <chrono>
#include <future>

#include "tests/support/scripted_pipe_server.h"
#include "tests/win32/pipe_pair.h"

namespace {

using namespace std::chrono_literals;

using PipeDelivery = PipePair;

TEST_F(PipeDelivery, ClientWriteReturnsOnlyOnceTheServerHasReadTheMessage) {
  Bytes request = MakeMessage(CmdGetBlob, kShortMessageSize, 1);
  auto write = std::async(std::launch::async, [&] { return ClientWrite(client, request); });

  // Nobody has read yet: the write is still waiting (a slow machine can only hide this).
  EXPECT_EQ(write.wait_for(50ms), std::future_status::timeout);

  // Only this read lets the write return, with the whole short message counted.
  EXPECT_EQ(ServerReadMessage(server), request);
  ClientResult written = write.get();
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(written.count, kShortMessageSize);
}

TEST_F(PipeDelivery, EachServerReadTakesOneWholeMessage) {
  // Four messages of three sizes: each ServerReadMessage must return exactly one of them, in
  // order, never two joined or one split.
  const std::vector<Bytes> messages = {
      MakeMessage(CmdWriteControl, kShortMessageSize, 3),
      MakeMessage(CmdWriteWindow, kWindowMessageSize, 5),
      MakeMessage(CmdStoreBlob, kPipeMessageSize, 9),
      MakeMessage(CmdEndExchange, kShortMessageSize, 11),
  };
  auto writes = std::async(std::launch::async, [&] {
    for (const auto& message : messages) {
      if (!ClientWrite(client, message).ok) return false;
    }
    return true;
  });
  for (const auto& message : messages) EXPECT_EQ(ServerReadMessage(server), message);
  EXPECT_TRUE(writes.get());

  DWORD got = 0;
  Bytes buffer(kPipeMessageSize);
  // Once every message is taken, one more read fails at once with ERROR_NO_DATA and no bytes, and
  // does not wait.
  EXPECT_FALSE(ReadFile(server, buffer.data(), kPipeMessageSize, &got, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
  EXPECT_EQ(got, 0u);
}

// readSize is what the client asks for, replySize what the server writes, and delivered the bytes
// that must arrive. A block reply into a short read, for example, delivers kShortMessageSize bytes
// and drops the rest.
struct CutCase {
  const char* what;
  DWORD readSize;
  std::size_t replySize;
  DWORD delivered;
};
void PrintTo(const CutCase& row, std::ostream* out) { *out << row.what; }

class PipeReplyCut : public PipePair, public ::testing::WithParamInterface<CutCase> {};

TEST_P(PipeReplyCut, ReplyReachesThePendingReadCutToItsSize) {
  const CutCase& row = GetParam();
  Bytes reply = MakeMessage(CmdReply, row.replySize, 21);
  auto read = std::async(std::launch::async, [&] { return ClientRead(client, row.readSize); });

  DWORD written = 0;
  // WriteWhenClientReads waits for the client's pending read and reports in written how many bytes
  // reached it.
  ASSERT_TRUE(WriteWhenClientReads(server, reply, &written));
  EXPECT_EQ(written, row.delivered);

  ClientResult result = read.get();
  EXPECT_TRUE(result.ok);
  // The client gets the first delivered bytes of the reply.
  EXPECT_EQ(result.bytes, Bytes(reply.begin(), reply.begin() + row.delivered));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PipeReplyCut,
    ::testing::Values(
        CutCase{"echo into a window read", kWindowMessageSize, kEchoSize, kEchoSize},
        CutCase{"block into a short read", kShortMessageSize, kPipeMessageSize, kShortMessageSize},
        CutCase{"block into a block read", kPipeMessageSize, kPipeMessageSize, kPipeMessageSize},
        CutCase{"short reply into a block read", kPipeMessageSize, kShortMessageSize,
                kShortMessageSize}),
    RowName<CutCase>);

TEST_F(PipeDelivery, EchoWrittenWhileTheClientWritesItsNextMessageIsDiscarded) {
  // The download's page select gets an echo nobody reads; the window write after it
  // must read its own echo, not the earlier one.
  Bytes pageSelect = MakeMessage(CmdWriteControl, kShortMessageSize, 31);
  Bytes windowWrite = MakeMessage(CmdWriteWindow, kWindowMessageSize, 47);
  auto program = std::async(std::launch::async, [&] {
    ClientWrite(client, pageSelect);
    ClientWrite(client, windowWrite);
    return ClientRead(client, kWindowMessageSize);
  });

  Bytes first = ServerReadMessage(server);
  DWORD written = 0;
  // The client is now writing its next message and not reading, so the echo of the first is
  // refused with ERROR_NO_DATA and nothing is written.
  EXPECT_FALSE(WriteFile(server, first.data(), kEchoSize, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
  EXPECT_EQ(written, 0u);

  Bytes second = ServerReadMessage(server);
  EXPECT_EQ(second, windowWrite);
  // The echo is the first kEchoSize bytes of the message just read.
  Bytes echo(second.begin(), second.begin() + kEchoSize);
  ASSERT_TRUE(WriteWhenClientReads(server, echo, &written));

  ClientResult result = program.get();
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.bytes, echo);
}

TEST_F(PipeDelivery, PendingReadIsSatisfiedByAnIdleNoticeAndReadFrameIsNoMessage) {
  auto read = std::async(std::launch::async, [&] { return ClientRead(client, kShortMessageSize); });

  Bytes notice = MakeMessage(CmdIdle, kShortMessageSize, 61);
  Bytes buffer(kPipeMessageSize);
  bool delivered = false;
  int messagesSeen = 0;
  // The server's reads must never find a message, since the client only reads; the notice is tried
  // every millisecond until the client's read is pending to take it.
  while (!delivered) {
    DWORD got = 0;
    if (ReadFile(server, buffer.data(), kPipeMessageSize, &got, nullptr)) ++messagesSeen;
    DWORD written = 0;
    delivered = WriteIdleNotice(server, notice.data(), kShortMessageSize, &written) != FALSE;
    if (!delivered) Sleep(1);
  }
  // The client never wrote, so no server read found a message.
  EXPECT_EQ(messagesSeen, 0);

  ClientResult result = read.get();
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.bytes, notice);
}

// Notices or a reply written while the client has no read pending are dropped, not queued.
struct StaleCase {
  const char* what;
  int idleNotices;  // notices written before the read
  bool reply;       // a reply written before the read
};
void PrintTo(const StaleCase& row, std::ostream* out) { *out << row.what; }

class PipeNothingQueued : public PipePair, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(PipeNothingQueued, WhatWasWrittenBeforeAReadNeverReachesIt) {
  const StaleCase& row = GetParam();
  Bytes notice = MakeMessage(CmdIdle, kShortMessageSize, 71);
  Bytes stale = MakeMessage(CmdReply, kPipeMessageSize, 73);
  for (int i = 0; i < row.idleNotices; ++i) {
    DWORD written = 0;
    EXPECT_FALSE(WriteIdleNotice(server, notice.data(), kShortMessageSize, &written));
    EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
  }
  if (row.reply) {
    DWORD written = 0;
    EXPECT_FALSE(
        WriteFile(server, stale.data(), static_cast<DWORD>(stale.size()), &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
  }

  // The read starts only after the stale writes.
  auto read = std::async(std::launch::async, [&] { return ClientRead(client, kPipeMessageSize); });
  Bytes fresh = MakeMessage(CmdReply, kShortMessageSize, 79);
  DWORD written = 0;
  ASSERT_TRUE(WriteWhenClientReads(server, fresh, &written));
  // Only the fresh reply reaches the read, whatever was written before it.
  EXPECT_EQ(read.get().bytes, fresh) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PipeNothingQueued,
                         ::testing::Values(StaleCase{"idle notices do not pile up", 5, false},
                                           StaleCase{"a reply nobody read is gone", 0, true},
                                           StaleCase{"both", 3, true}),
                         RowName<StaleCase>);

}  // namespace
