// One exchange of the load: a 30-byte request and a 65,006-byte reply. Over the pipe
// transport (server polling without pause, client blocking), and over a plain
// SOCK_SEQPACKET socketpair with the same two threads as the floor.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "common/pipe_message.h"
#include "platform/win32/pipe.h"
#include "tests/support/scoped_pipe_folder.h"

namespace {

constexpr const char* kName = "\\\\.\\pipe\\bench";

// The server end is non-blocking, so ConnectNamedPipe keeps failing with ERROR_PIPE_LISTENING
// until a client arrives. Since the client is opened before this thread starts, the first call can
// instead fail with ERROR_PIPE_CONNECTED, which also ends the wait. After that each read that gets
// a request is answered with a full 65,006-byte frame.
void serveUntilClientLeaves(HANDLE server) {
  std::vector<std::uint8_t> request(kPipeMessageSize);
  // Only the command byte is set; the benchmark measures the reply's size, not its content.
  PipeMessage reply(CmdReply);
  while (!ConnectNamedPipe(server, nullptr) && GetLastError() == ERROR_PIPE_LISTENING)
    std::this_thread::yield();
  for (;;) {
    DWORD got = 0;
    if (ReadFile(server, request.data(), kPipeMessageSize, &got, nullptr)) {
      DWORD written = 0;
      WriteFile(server, reply.data(), kPipeMessageSize, &written, nullptr);
    } else if (GetLastError() == ERROR_NO_DATA) {
      std::this_thread::yield();
    } else {
      return;
    }
  }
}

void PipeTransportRoundTrip(benchmark::State& state) {
  ScopedPipeFolder folder;
  // PIPE_NOWAIT is what turns the server side into the pausing-free poller, with a single instance
  // and no buffer-size hints.
  HANDLE server =
      CreateNamedPipeA(kName, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT,
                       1, 0, 0, 0, nullptr);
  HANDLE client = OpenPipeClient(kName, 2000);
  if (server == INVALID_HANDLE_VALUE || client == INVALID_HANDLE_VALUE) {
    state.SkipWithError("cannot open the pipe");
    return;
  }
  std::thread peer(serveUntilClientLeaves, server);
  PipeMessage request(CmdGetBlob);
  PipeMessage reply;
  for (auto _ : state) {
    DWORD count = 0;
    // The request is the 30-byte head of a full frame; the client then blocks for the whole reply.
    WriteFile(client, request.data(), kShortMessageSize, &count, nullptr);
    ReadFile(client, reply.data(), kPipeMessageSize, &count, nullptr);
    if (count != kPipeMessageSize) state.SkipWithError("short reply");
  }
  // The client must close first: only then does the server's read fail and the thread return, so
  // join can finish before the server handle goes away.
  CloseHandle(client);
  peer.join();
  CloseHandle(server);
}
BENCHMARK(PipeTransportRoundTrip)->UseRealTime();

// SOCK_SEQPACKET keeps message boundaries, so one recv takes one whole reply, the same exchange
// without the pipe layer.
void SocketPairFloor(benchmark::State& state) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) {
    state.SkipWithError("no socketpair");
    return;
  }
  std::thread peer([fd = ends[1]] {
    std::vector<std::uint8_t> request(kPipeMessageSize);
    PipeMessage reply(CmdReply);
    while (recv(fd, request.data(), request.size(), 0) > 0)
      send(fd, reply.data(), kPipeMessageSize, MSG_NOSIGNAL);
  });
  PipeMessage request(CmdGetBlob);
  PipeMessage reply;
  for (auto _ : state) {
    // MSG_NOSIGNAL turns a vanished peer into an error return instead of SIGPIPE.
    send(ends[0], request.data(), kShortMessageSize, MSG_NOSIGNAL);
    if (recv(ends[0], reply.data(), kPipeMessageSize, 0) !=
        static_cast<ssize_t>(kPipeMessageSize)) {
      state.SkipWithError("short reply");
    }
  }
  // Shutdown makes the peer's recv return 0 while both descriptors are still open, so the thread
  // exits before they are closed.
  shutdown(ends[0], SHUT_RDWR);
  peer.join();
  close(ends[0]);
  close(ends[1]);
}
BENCHMARK(SocketPairFloor)->UseRealTime();

}  // namespace
