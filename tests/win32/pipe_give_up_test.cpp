// The client's give-up on a server that stops answering: one that never accepts, never
// acknowledges a message or never answers a read. The call fails as a broken pipe once
// the (here shortened) give-up time has passed, and every later call fails at once.
#include <chrono>
#include <future>

#include "common/exchange_contract.h"
#include "tests/win32/pipe_pair.h"
#include "tests/win32/raw_socket.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr DWORD kGiveUpMs = 200;

enum class Silence { NeverAccepts, NeverAcknowledges, NeverAnswersARead };

struct SilentCase {
  const char* what;
  Silence silence;
};
void PrintTo(const SilentCase& row, std::ostream* out) { *out << row.what; }

class PipeGiveUp : public ::testing::TestWithParam<SilentCase> {
 protected:
  void SetUp() override {
    SetPipeClientGiveUp(kGiveUpMs);
    listener = RawBind(folder.path() + "/piping");
    ASSERT_GE(listener, 0);
    ASSERT_EQ(listen(listener, 1), 0);
  }
  void TearDown() override {
    SetPipeClientGiveUp(0);
    if (peer >= 0) close(peer);
    close(listener);
  }

  ScopedPipeFolder folder;
  int listener = -1;
  int peer = -1;
};

TEST_P(PipeGiveUp, ASilentServerFailsTheCallAsABrokenPipe) {
  const Silence silence = GetParam().silence;
  HANDLE client = OpenPipeClient(kExchangePipeName, 2000);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  const Bytes request = MakeMessage(CmdGetBlob, kShortMessageSize, 1);
  auto write = std::async(std::launch::async, [&] {
    const Clock::time_point start = Clock::now();
    ClientResult result = ClientWrite(client, request);
    if (result.ok) result = ClientRead(client, kPipeMessageSize);
    return std::make_pair(result, Clock::now() - start);
  });
  if (silence != Silence::NeverAccepts) {
    peer = accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    EXPECT_EQ(RawReceive(peer), RawFrame(0x44, request));
  }
  if (silence == Silence::NeverAnswersARead) {
    ASSERT_TRUE(RawSend(peer, {0x41}));
  }

  const auto [result, waited] = write.get();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, static_cast<DWORD>(ERROR_BROKEN_PIPE));
  EXPECT_GE(waited, std::chrono::milliseconds(kGiveUpMs));
  // The server counts as gone: nothing waits again.
  EXPECT_EQ(ClientWrite(client, request).error, static_cast<DWORD>(ERROR_BROKEN_PIPE));
  EXPECT_EQ(ClientRead(client, kPipeMessageSize).error, static_cast<DWORD>(ERROR_BROKEN_PIPE));
  CloseHandle(client);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PipeGiveUp,
    ::testing::Values(SilentCase{"never accepts", Silence::NeverAccepts},
                      SilentCase{"never acknowledges", Silence::NeverAcknowledges},
                      SilentCase{"never answers a read", Silence::NeverAnswersARead}),
    RowName<SilentCase>);

TEST(PipeGiveUpTime, EachFrameWithinTheGiveUpTimeKeepsTheClientWaiting) {
  // A read answered by idle notices, each within the give-up time, ends with each.
  ScopedPipeFolder folder;
  SetPipeClientGiveUp(1000);
  HANDLE server = CreatePipeServer();
  HANDLE client = OpenPipeClient(kExchangePipeName, 2000);
  ASSERT_TRUE(ConnectNamedPipe(server, nullptr));
  for (std::uint8_t round = 0; round < 3; ++round) {
    auto read = std::async(std::launch::async, [&] { return ClientRead(client, 30); });
    const Bytes notice = MakeMessage(CmdReply, kShortMessageSize, round);
    DWORD written = 0;
    ASSERT_TRUE(WriteWhenClientReads(server, notice, &written));
    const ClientResult result = read.get();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.bytes, notice);
  }
  SetPipeClientGiveUp(0);
  CloseHandle(client);
  CloseHandle(server);
}
}  // namespace
