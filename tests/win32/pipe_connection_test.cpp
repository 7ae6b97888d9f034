// Opening the pipe: one server per name, one client per server, a private folder,
// and peers that vanish.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <future>

#include "common/exchange_contract.h"
#include "common/settings.h"
#include "platform/win32/pipe_folder.h"
#include "platform/win32/pipe_frame.h"
#include "tests/win32/other_user.h"
#include "tests/win32/pipe_pair.h"
#include "tests/win32/raw_socket.h"

namespace {

using PipeConnection = PipePair;

TEST_F(PipeConnection, SecondClientIsRefusedOnceOneIsTaken) {
  // The second argument is how long to wait for the server, and 0 means do not wait. Since the
  // fixture's client already holds the server, this open is refused as busy.
  HANDLE second = OpenPipeClient(kExchangePipeName, 0);
  EXPECT_EQ(second, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PIPE_BUSY);
  // Accepting again on a server that already has its client reports ERROR_PIPE_CONNECTED.
  EXPECT_FALSE(ConnectNamedPipe(server, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PIPE_CONNECTED);
}

TEST(PipeOpen, ClientQueuedBeforeTheAcceptIsCutOffAndTheFirstKeepsWorking) {
  ScopedPipeFolder folder;
  HANDLE server = CreatePipeServer();
  HANDLE first = OpenPipeClient(kExchangePipeName, 0);
  // Whether the second open succeeds before the accept is not fixed; either way it must never
  // reach the server.
  HANDLE second = OpenPipeClient(kExchangePipeName, 0);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(ConnectNamedPipe(server, nullptr));

  // If the second client was queued, accepting the first cuts it off: its write fails with broken
  // pipe and sends nothing.
  if (second != INVALID_HANDLE_VALUE) {
    ClientResult refused = ClientWrite(second, MakeMessage(CmdGetBlob, kShortMessageSize, 1));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, ERROR_BROKEN_PIPE);
    EXPECT_EQ(refused.count, 0u);
    CloseHandle(second);
  }
  Bytes request = MakeMessage(CmdGetBlob, kShortMessageSize, 2);
  // ClientWrite returns only after the server has read, so it runs on another thread while this
  // thread reads.
  auto write = std::async(std::launch::async, [&] { return ClientWrite(first, request); });
  EXPECT_EQ(ServerReadMessage(server), request);
  EXPECT_TRUE(write.get().ok);
  CloseHandle(first);
  CloseHandle(server);
}

TEST(PipeOpen, OneServerPerNameAndTheNameIsFreeAgainAfterClose) {
  ScopedPipeFolder folder;
  HANDLE first = CreatePipeServer();
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  // While the first server lives, a second server on the same name fails with ERROR_PIPE_BUSY.
  // After CloseHandle, the name can be served again and a client connects.
  EXPECT_EQ(CreatePipeServer(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PIPE_BUSY);
  ASSERT_TRUE(CloseHandle(first));

  HANDLE again = CreatePipeServer();
  ASSERT_NE(again, INVALID_HANDLE_VALUE);
  HANDLE client = OpenPipeClient(kExchangePipeName, 0);
  EXPECT_NE(client, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(ConnectNamedPipe(again, nullptr));
  CloseHandle(client);
  CloseHandle(again);
}

TEST(PipeOpen, NamesThatAreNotPipeNamesAreRefused) {
  ScopedPipeFolder folder;
  for (const char* name : {"piping", "\\\\.\\pipe\\", "\\\\.\\pipe\\..", "\\\\.\\pipe\\a/b",
                           "\\\\.\\pipe\\a\\b", "\\\\.\\file\\piping"}) {
    EXPECT_EQ(CreateNamedPipeA(name, PIPE_ACCESS_DUPLEX, PIPE_NOWAIT, 1, 0, 0, 0, nullptr),
              INVALID_HANDLE_VALUE)
        << name;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME) << name;
  }
  // The prefix is matched without regard to case.
  HANDLE upper =
      CreateNamedPipeA("\\\\.\\PIPE\\piping", PIPE_ACCESS_DUPLEX, PIPE_NOWAIT, 1, 0, 0, 0, nullptr);
  EXPECT_NE(upper, INVALID_HANDLE_VALUE);
  CloseHandle(upper);
}

TEST(PipeOpen, ClientWaitsForTheServerOnlyAsLongAsItIsTold) {
  ScopedPipeFolder folder;
  // With no server, a 20 ms wait ends in ERROR_FILE_NOT_FOUND, and a plain CreateFileA open fails
  // as well.
  EXPECT_EQ(OpenPipeClient(kExchangePipeName, 20), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(CreateFileA(kExchangePipeName, GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr),
            INVALID_HANDLE_VALUE);

  // A client told to wait up to ten seconds starts before any server exists and must get through
  // once CreatePipeServer runs.
  auto client =
      std::async(std::launch::async, [] { return OpenPipeClient(kExchangePipeName, 10000); });
  HANDLE server = CreatePipeServer();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  HANDLE opened = client.get();
  EXPECT_NE(opened, INVALID_HANDLE_VALUE);
  CloseHandle(opened);
  CloseHandle(server);
}

// One row per folder setup: the folder's mode, whether it is reached through a symlink, left
// missing or owned by kOtherUser, whether the pipe must open, and what a refusal says.
struct FolderCase {
  const char* what;
  mode_t mode;
  bool symlink;
  bool missing;
  bool otherOwner;
  bool accepted;
  const char* reason;  // how a refusal is described, after the folder's name
};
// PrintTo makes gtest show the row's what in place of its raw bytes.
void PrintTo(const FolderCase& row, std::ostream* out) { *out << row.what; }

class PipeFolderCheck : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PipeFolderCheck, FolderMustBeOursAlone) {
  const FolderCase& row = GetParam();
  // Rows that give the folder to another user need root that can act as that user; elsewhere they
  // are skipped.
  if (row.otherOwner && !CanActAsOtherUser())
    GTEST_SKIP() << "cannot give the folder to another user here";
  ScopedPipeFolder base;
  std::string real = base.path() + "/real";
  std::string pipes = base.path() + "/pipes";
  // The folder is built as "real", given its mode and owner, then linked to or renamed as "pipes",
  // so "pipes" appears only in its final state.
  if (!row.missing) {
    ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
    // chmod after mkdir keeps the umask from changing the row's mode.
    ASSERT_EQ(chmod(real.c_str(), row.mode), 0);
    if (row.otherOwner) {
      ASSERT_EQ(chown(real.c_str(), kOtherUser, kOtherUser), 0);
    }
    if (row.symlink) {
      ASSERT_EQ(symlink(real.c_str(), pipes.c_str()), 0);
    } else {
      ASSERT_EQ(rename(real.c_str(), pipes.c_str()), 0);
    }
  }
  setenv("VANTOR_PIPE_DIR", pipes.c_str(), 1);
  // The settings are reloaded after the variable is set, so the next CreatePipeServer uses the new
  // folder.
  ReloadSettings();

  HANDLE server = CreatePipeServer();
  // Each error is read right after its call, because the next call sets GetLastError again.
  DWORD serverError = GetLastError();
  HANDLE client = OpenPipeClient(kExchangePipeName, 0);
  DWORD clientError = GetLastError();
  if (row.accepted) {
    EXPECT_NE(server, INVALID_HANDLE_VALUE) << row.what;
    EXPECT_NE(client, INVALID_HANDLE_VALUE) << row.what;
    struct stat info {};
    ASSERT_EQ(lstat(pipes.c_str(), &info), 0);
    // An accepted folder, including a missing one that was created, must end up with mode 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << row.what;
  } else {
    EXPECT_EQ(server, INVALID_HANDLE_VALUE) << row.what;
    EXPECT_EQ(serverError, ERROR_ACCESS_DENIED) << row.what;
    EXPECT_EQ(client, INVALID_HANDLE_VALUE) << row.what;
    EXPECT_EQ(clientError, ERROR_ACCESS_DENIED) << row.what;
    // The failure text must start with the folder's path and the row's reason, for example "the
    // pipe folder <pipes> has mode 0750, not 0700".
    EXPECT_EQ(DescribePipeFailure(kExchangePipeName, serverError)
                  .find("the pipe folder " + pipes + " " + row.reason),
              0u)
        << DescribePipeFailure(kExchangePipeName, serverError);
  }
  CloseHandle(client);
  CloseHandle(server);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PipeFolderCheck,
    ::testing::Values(
        FolderCase{"private", 0700, false, false, false, true, ""},
        FolderCase{"missing so made private", 0, false, true, false, true, ""},
        FolderCase{"group may read", 0750, false, false, false, false, "has mode 0750, not 0700"},
        FolderCase{"all may read", 0755, false, false, false, false, "has mode 0755, not 0700"},
        FolderCase{"others may pass", 0701, false, false, false, false, "has mode 0701, not 0700"},
        FolderCase{"group may write", 0720, false, false, false, false, "has mode 0720, not 0700"},
        FolderCase{"a symlink to a private folder", 0700, true, false, false, false,
                   "is a symbolic link"},
        FolderCase{"private to another user", 0700, false, false, true, false, "belongs to user "}),
    RowName<FolderCase>);

TEST_F(PipeConnection, ServerThatVanishesEndsTheClientsCallsAtOnce) {
  // The client's read runs on another thread so that the server can be closed while the read
  // waits.
  auto read = std::async(std::launch::async, [&] { return ClientRead(client, kPipeMessageSize); });
  // The client's read is pending (or about to be); the server goes away.
  ASSERT_TRUE(CloseHandle(server));
  server = INVALID_HANDLE_VALUE;

  ClientResult pending = read.get();
  // The pending read ends with ERROR_BROKEN_PIPE and no bytes.
  EXPECT_FALSE(pending.ok);
  EXPECT_EQ(pending.error, ERROR_BROKEN_PIPE);
  EXPECT_EQ(pending.count, 0u);

  // Later calls fail at once, and writing to the dead pipe raises no SIGPIPE.
  ClientResult write = ClientWrite(client, MakeMessage(CmdEndExchange, kShortMessageSize, 1));
  // Later writes fail at once with ERROR_BROKEN_PIPE and count no bytes, and a later read fails
  // too.
  EXPECT_FALSE(write.ok);
  EXPECT_EQ(write.error, ERROR_BROKEN_PIPE);
  EXPECT_EQ(write.count, 0u);
  EXPECT_FALSE(ClientRead(client, kShortMessageSize).ok);
}

// A write waiting for the server to read ends as a failure with nothing counted once the server
// closes; its error code is not checked here.
TEST_F(PipeConnection, ClientWriteWaitingForTheServerEndsWhenTheServerVanishes) {
  auto write = std::async(std::launch::async, [&] {
    return ClientWrite(client, MakeMessage(CmdGetBlob, kShortMessageSize, 1));
  });
  ASSERT_TRUE(CloseHandle(server));
  server = INVALID_HANDLE_VALUE;
  ClientResult result = write.get();
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.count, 0u);
}

// A foreign client process that follows the frame contract with plain sockets, sends
// one message without waiting for its acknowledgement, and dies.
pid_t startClientThatDiesAfterOneMessage(const std::string& socketPath, const Bytes& message) {
  pid_t child = fork();
  // The parent gets the child's pid back at once; only the child runs the rest.
  if (child != 0) return child;
  int fd = RawConnect(socketPath);
  if (fd < 0) _exit(1);
  if (!RawSend(fd, RawFrame(PipeFrame::Data, message))) _exit(2);
  // SIGKILL ends the child without closing anything itself, so the socket closes only through
  // process exit; _exit(3) runs only if raise returns.
  raise(SIGKILL);
  _exit(3);
}

TEST(PipePeer, MessagesOfAClientThatDiedAreReadBeforeItCountsAsGone) {
  ScopedPipeFolder folder;
  HANDLE server = CreatePipeServer();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  Bytes message = MakeMessage(CmdEndExchange, kShortMessageSize, 5);
  // The raw client connects to the socket at the folder's path plus "/piping".
  pid_t child = startClientThatDiesAfterOneMessage(folder.path() + "/piping", message);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Death by signal shows the client got as far as raise, after its frame went out; exit codes 1
  // or 2 would mean that connect or send failed.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the client failed before it sent its message";

  ASSERT_TRUE(ConnectNamedPipe(server, nullptr));
  // The client is dead, but while its message is unread PipePeerGone stays false; once the message
  // is read, it turns true.
  EXPECT_FALSE(PipePeerGone(server));
  EXPECT_EQ(ServerReadMessage(server), message);
  EXPECT_TRUE(PipePeerGone(server));

  DWORD count = 0;
  Bytes buffer(kPipeMessageSize);
  // After the message, reads and writes fail with broken pipe, the idle notice writes nothing, and
  // a second accept reports ERROR_NO_DATA.
  EXPECT_FALSE(ReadFile(server, buffer.data(), kPipeMessageSize, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_FALSE(WriteFile(server, buffer.data(), kShortMessageSize, &count, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_FALSE(WriteIdleNotice(server, buffer.data(), kShortMessageSize, &count));
  EXPECT_EQ(count, 0u);
  EXPECT_FALSE(ConnectNamedPipe(server, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
  CloseHandle(server);
}

TEST(PipePeer, StaleAndForgedHandlesFailCleanly) {
  ScopedPipeFolder folder;
  HANDLE server = CreatePipeServer();
  ASSERT_TRUE(CloseHandle(server));
  DWORD count = 0;
  std::uint8_t byte = 0;
  // A closed handle, INVALID_HANDLE_VALUE and a null handle each fail with ERROR_INVALID_HANDLE,
  // cannot be closed, and do not count as a gone peer.
  for (HANDLE handle : {server, INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
    EXPECT_FALSE(ReadFile(handle, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CloseHandle(handle));
    EXPECT_FALSE(PipePeerGone(handle));
  }
}

}  // namespace
