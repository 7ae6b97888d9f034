// The test support's waits end: a silent client or a child that never exits fails
// the test within the patience instead of hanging it.
#include "tests/support/waiting.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/pipe_calls.h"
#include "tests/support/scoped_pipe_folder.h"

namespace {

using namespace std::chrono_literals;

TEST(BoundedWaits, ServerReadGivesUpOnAClientThatSendsNothing) {
  ScopedPipeFolder folder;
  HANDLE server = CreatePipeServer();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  HANDLE client = OpenPipeClient(kExchangePipeName, 2000);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(ServerReadMessage(server, 50ms).empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  CloseHandle(client);
  CloseHandle(server);
}

TEST(BoundedWaits, ChildThatOutlivesThePatienceIsKilledAndReaped) {
  const pid_t sleeper = fork();
  ASSERT_GE(sleeper, 0);
  if (sleeper == 0) {
    ::pause();
    ::_exit(0);
  }
  EXPECT_FALSE(WaitForChild(sleeper, 50ms));
  EXPECT_EQ(::waitpid(sleeper, nullptr, WNOHANG), -1);  // already reaped

  const pid_t quick = fork();
  ASSERT_GE(quick, 0);
  if (quick == 0) ::_exit(7);
  const std::optional<int> status = WaitForChild(quick, kPeerPatience);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 7);
}

}  // namespace
