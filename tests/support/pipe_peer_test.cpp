// The peer program playing each end of the pipe in a process of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "platform/win32/process.h"
#include "tests/support/pipe_peer_script.h"
#include "tests/support/scoped_pipe_folder.h"
#include "tests/support/scripted_pipe_server.h"
#include "tests/support/waiting.h"

// The spawned peer gets this environment, so it sees the VANTOR_PIPE_DIR that the fixture's folder
// set, and it opens its pipe in the same private folder as this test.
extern char** environ;

namespace {

using namespace std::chrono_literals;

class PeerProgram : public ::testing::Test {
 protected:
  // Writes into the fixture's private folder and returns the full path. The script sits in that
  // same folder, so the file names inside the script resolve next to it.
  std::string write(const std::string& name, const std::string& text) {
    std::string path = folder.path() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string write(const std::string& name, const Bytes& bytes) {
    return write(name, std::string(bytes.begin(), bytes.end()));
  }

  // Each test builds a fresh folder and points VANTOR_PIPE_DIR at it. The folder is restored and
  // removed when the test ends.
  ScopedPipeFolder folder;
};

TEST_F(PeerProgram, ServerPeerAnswersFromItsScriptAndRecordsWhatItRead) {
  // The script's `answer 7` hands back this blob for the CmdGetBlob request below. The check on
  // the read therefore holds only while CmdGetBlob is 7.
  Bytes blob = MakeMessage(CmdReply, kPipeMessageSize, 3);
  write("blob.bin", blob);
  // The trailing `# the held blob` checks that a comment after a step is dropped.
  std::string script =
      write("server.peer", "role server\nanswer 7 blob.bin  # the held blob\nrecord got.bin\n");
  std::string program = PeerProgramPath();
  char* argv[] = {program.data(), script.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);

  // Waits up to 10000 ms for the spawned peer to create the pipe, which covers the time the
  // process takes to start.
  HANDLE client = OpenPipeClient(kExchangePipeName, 10000);
  ASSERT_NE(client, INVALID_HANDLE_VALUE);
  Bytes request = MakeMessage(CmdGetBlob, kShortMessageSize, 1);
  Bytes end = MakeMessage(CmdEndExchange, kShortMessageSize, 2);
  EXPECT_TRUE(ClientWrite(client, request).ok);
  EXPECT_EQ(ClientRead(client, kPipeMessageSize).bytes, blob);
  EXPECT_TRUE(ClientWrite(client, end).ok);
  // Closing the client end is what ends the peer's run, since a server peer runs until its client
  // has come and gone.
  CloseHandle(client);

  // A peer still running after kPeerPatience is killed and reaped, so the test fails here instead
  // of hanging.
  const std::optional<int> status = WaitForChild(child, kPeerPatience);
  ASSERT_TRUE(status) << "the peer did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  // The record is written only when the peer ends, so it is read after the exit has been checked.
  EXPECT_EQ(ReadRecordedMessages(folder.path() + "/got.bin"), (std::vector<Bytes>{request, end}));
}

TEST_F(PeerProgram, ClientPeerStartedWithoutArgumentsTakesItsScriptFromTheEnvironment) {
  std::string script = write(
      "client.peer",
      "role client\nrecord replies.bin\nopen 10000\nsend 7 30\nread 65006\nsend 8 30\nclose\n");
  Bytes blob = MakeMessage(CmdReply, kPipeMessageSize, 5);
  ScriptedPipeServer server;
  server.answer(CmdGetBlob, {blob});
  server.start();

  // The variable is set only around the start, so the started program can take its script from the
  // environment and later tests do not see it.
  setenv("VESPRA_PEER_SCRIPT", script.c_str(), 1);
  UINT process = WinExec(PeerProgramPath().c_str(), 0);
  unsetenv("VESPRA_PEER_SCRIPT");
  // Under the WinExec convention, values of 31 or less mean the start failed.
  ASSERT_GT(process, 31u);

  ASSERT_TRUE(server.waitUntilClientGone(30s));
  // The client writes replies.bin itself, so the test waits for the process to exit before reading
  // it.
  ASSERT_TRUE(WaitUntil([&] { return ProcessHasExited(process); }, kPeerPatience));
  auto received = server.received();
  ASSERT_EQ(received.size(), 2u);
  // A zero-filled short message with only the command byte set is what `send 7 30` produces.
  Bytes request(kShortMessageSize, 0);
  request[PipeOffset::Command] = CmdGetBlob;
  EXPECT_EQ(received[0], request);
  EXPECT_EQ(received[1][PipeOffset::Command], CmdEndExchange);
  EXPECT_EQ(ReadRecordedMessages(folder.path() + "/replies.bin"), std::vector<Bytes>{blob});
}

TEST_F(PeerProgram, BadScriptLineIsNamed) {
  // The three scripts are a misspelled verb on the second line, an `answer` with no file, and a
  // `read` with no size. Each error must name the file followed by a colon.
  for (const char* text : {"role server\nrol client\n", "answer 7\n", "read\n"}) {
    std::string script = write("bad.peer", text);
    try {
      LoadPeerScript(script);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("bad.peer:"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
