// The frames on the wire, as an outside peer (the hidden run's download peer) sees
// them: literal bytes, so that a change of the contract cannot pass unnoticed.
#include <future>

#include "tests/win32/pipe_pair.h"
#include "tests/win32/raw_socket.h"

namespace {

Bytes cut(const Bytes& bytes, std::size_t count) {
  return Bytes(bytes.begin(), bytes.begin() + count);
}

TEST(PipeWire, ClientSpeaksTheDocumentedFramesToAPlainSocketServer) {
  ScopedPipeFolder folder;
  int listener = RawBind(folder.path() + "/piping");
  ASSERT_GE(listener, 0);
  ASSERT_EQ(listen(listener, 1), 0);

  Bytes request = MakeMessage(CmdGetBlob, kShortMessageSize, 4);
  auto program = std::async(std::launch::async, [&] {
    HANDLE client = OpenPipeClient(kExchangePipeName, 2000);
    ClientResult written = ClientWrite(client, request);
    ClientResult reply = ClientRead(client, kPipeMessageSize);
    CloseHandle(client);
    return std::make_pair(written, reply);
  });

  int peer = accept(listener, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  EXPECT_EQ(RawReceive(peer), RawFrame(0x44, request));
  ASSERT_TRUE(RawSend(peer, {0x41}));
  // 'R' and 65,006 as four little-endian bytes.
  EXPECT_EQ(RawReceive(peer), (Bytes{0x52, 0xEE, 0xFD, 0x00, 0x00}));
  Bytes reply = MakeMessage(CmdReply, 100, 8);
  ASSERT_TRUE(RawSend(peer, RawFrame(0x44, reply)));

  auto [written, read] = program.get();
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(written.count, kShortMessageSize);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.bytes, reply);  // a shorter write ends the read with its own length
  close(peer);
  close(listener);
}

// Our server with a client that is nothing but a socket.
class PlainSocketClient : public ::testing::Test {
 protected:
  void SetUp() override {
    server = CreatePipeServer();
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    peer = RawConnect(folder.path() + "/piping");
    ASSERT_GE(peer, 0);
    ASSERT_TRUE(ConnectNamedPipe(server, nullptr)) << GetLastError();
  }
  void TearDown() override {
    if (peer >= 0) close(peer);
    CloseHandle(server);
  }

  ScopedPipeFolder folder;
  HANDLE server = INVALID_HANDLE_VALUE;
  int peer = -1;
};

TEST_F(PlainSocketClient, ServerAnswersInTheDocumentedFrames) {
  Bytes request = MakeMessage(CmdWriteWindow, kWindowMessageSize, 6);
  ASSERT_TRUE(RawSend(peer, RawFrame(0x44, request)));
  EXPECT_EQ(ServerReadMessage(server), request);
  EXPECT_EQ(RawReceive(peer), Bytes{0x41});

  // A 30-byte read pending: a whole block is cut to 30 bytes.
  ASSERT_TRUE(RawSend(peer, {0x52, 0x1E, 0x00, 0x00, 0x00}));
  Bytes block = MakeMessage(CmdReply, kPipeMessageSize, 9);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(server, block.data(), static_cast<DWORD>(block.size()), &written, nullptr));
  EXPECT_EQ(written, kShortMessageSize);
  EXPECT_EQ(RawReceive(peer), RawFrame(0x44, cut(block, kShortMessageSize)));

  // Frames of no known type are neither messages nor reads.
  ASSERT_TRUE(RawSend(peer, {0x58, 0x01}));
  Bytes buffer(kPipeMessageSize);
  EXPECT_FALSE(ReadFile(server, buffer.data(), kPipeMessageSize, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
  EXPECT_FALSE(WriteIdleNotice(server, block.data(), kShortMessageSize, &written));
}

TEST_F(PlainSocketClient, ReplyMeetingTheNextMessageIsDroppedAndTheMessageKeptForTheNextRead) {
  Bytes pageSelect = MakeMessage(CmdWriteControl, kShortMessageSize, 1);
  Bytes windowWrite = MakeMessage(CmdWriteWindow, kWindowMessageSize, 2);
  ASSERT_TRUE(RawSend(peer, RawFrame(0x44, pageSelect)));
  EXPECT_EQ(ServerReadMessage(server), pageSelect);
  // The client went on to its next message instead of reading the echo.
  ASSERT_TRUE(RawSend(peer, RawFrame(0x44, windowWrite)));
  DWORD written = 0;
  EXPECT_FALSE(WriteFile(server, pageSelect.data(), kEchoSize, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(ServerReadMessage(server), windowWrite);

  // Two acknowledgements and nothing else reached the client.
  EXPECT_EQ(RawReceive(peer), Bytes{0x41});
  EXPECT_EQ(RawReceive(peer), Bytes{0x41});
  Bytes more(16);
  EXPECT_LT(recv(peer, more.data(), more.size(), MSG_DONTWAIT), 0);
}

}  // namespace
