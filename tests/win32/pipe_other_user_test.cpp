// Only peers of our own user may use the pipe: the server turns away a client of
// another user, the client a server of another user. Needs root (skipped otherwise).
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/wait.h>

#include <functional>

#include "tests/win32/other_user.h"
#include "tests/win32/pipe_pair.h"
#include "tests/win32/raw_socket.h"

namespace {

// A child process that does its socket work as another user, says when it is done,
// and keeps its socket open until the test lets it go.
class OtherUserPeer {
 public:
  explicit OtherUserPeer(const std::function<bool()>& work) {
    int ready[2];
    int release[2];
    if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(release, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release[1]);
      if (!work()) _exit(1);
      char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(2);
      if (read(release[0], &byte, 1) < 0) _exit(3);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    ready_ = ready[0];
    release_ = release[1];
  }
  ~OtherUserPeer() {
    close(release_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    close(ready_);
  }
  OtherUserPeer(const OtherUserPeer&) = delete;
  OtherUserPeer& operator=(const OtherUserPeer&) = delete;

  // True once the child has done its work; false when it failed.
  bool ready() {
    char byte = 0;
    return pid_ > 0 && read(ready_, &byte, 1) == 1;
  }

 private:
  pid_t pid_ = -1;
  int ready_ = -1;
  int release_ = -1;
};

class PipeOtherUser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CanActAsOtherUser()) GTEST_SKIP() << "cannot act as another user here";
  }
  std::string socketPath() const { return folder.path() + "/piping"; }

  ScopedPipeFolder folder;
};

TEST_F(PipeOtherUser, ServerTurnsAwayAClientOfAnotherUserAndWaitsForItsOwn) {
  HANDLE server = CreatePipeServer();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  std::string path = socketPath();
  // The socket's credentials are the other user's; file access stays ours, so that
  // the child can reach the private folder at all.
  OtherUserPeer stranger([&] {
    if (seteuid(kOtherUser) != 0) return false;
    setfsuid(0);
    return RawConnect(path) >= 0;
  });
  ASSERT_TRUE(stranger.ready()) << "the other user's client could not connect";

  EXPECT_FALSE(ConnectNamedPipe(server, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

  HANDLE client = OpenPipeClient(kExchangePipeName, 0);
  ASSERT_NE(client, INVALID_HANDLE_VALUE) << GetLastError();
  EXPECT_TRUE(ConnectNamedPipe(server, nullptr)) << GetLastError();
  CloseHandle(client);
  CloseHandle(server);
}

TEST_F(PipeOtherUser, ClientRefusesAServerOfAnotherUser) {
  std::string path = socketPath();
  OtherUserPeer stranger([&] {
    int fd = RawBind(path);
    return fd >= 0 && seteuid(kOtherUser) == 0 && listen(fd, 1) == 0;
  });
  ASSERT_TRUE(stranger.ready()) << "the other user's server could not listen";

  EXPECT_EQ(OpenPipeClient(kExchangePipeName, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

}  // namespace
