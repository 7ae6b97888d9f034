// How long the pipe side of a download of 8 module pages takes against a peer
// that polls like the plug-in (every 1 ms, an idle notice after 101 empty polls),
// beside the fixed pauses it is made of: 1 ms before each of its writes and the
// idle notice that ends the close's read. The goal is within 1.5 times those.
#include <benchmark/benchmark.h>

#include <memory>

#include "ostrel/project/device_download.h"
#include "ostrel/project/system_pipe_io.h"
#include "tests/support/scoped_pipe_folder.h"
#include "tests/support/scripted_pipe_server.h"

using namespace project;

namespace {

constexpr int kModulePages = 8;
constexpr int kWrites = 1 + kModulePages * (1 + kWindowWritesPerPage) + 2;
constexpr int kIdleNoticePolls = 102;

class NoLog final : public MessageLog {
 public:
  void AppendLog(std::string_view) override {}
};

void DownloadEightModulePages(benchmark::State& state) {
  ScopedPipeFolder folder;
  ScriptedPipeServer server;
  Bytes opened(kShortMessageSize, 0);
  opened[0] = CmdReply;
  server.answer(CmdOpenConnection, {opened});
  server.onMessage([](const Bytes& message) {
    if (message[0] != CmdWriteWindow && message[0] != CmdWriteControl) return std::vector<Bytes>{};
    return std::vector<Bytes>{Bytes(message.begin(), message.begin() + kEchoSize)};
  });
  server.start();
  NoLog log;
  PipeLink link{SystemPipeIo(), OpenPipeClient(kExchangePipeName, 2000), &log};
  auto image = std::make_unique<DownloadImage>();
  for (int page = 0; page < kModulePages; ++page) image->page(page)[5] = 4;

  for (auto _ : state) {
    if (DownloadModulePages(link, *image, kModulePages, {}) != DownloadResult::Finished) {
      state.SkipWithError("the download did not finish");
      break;
    }
  }
  CloseHandle(link.handle);
  server.stop();
  const double fixedMs = kWrites * kWritePauseMs + kIdleNoticePolls;
  state.counters["fixed pauses ms"] = fixedMs;
  state.counters["ratio to the pauses"] =
      benchmark::Counter(fixedMs / 1000.0, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}
BENCHMARK(DownloadEightModulePages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same fixed pauses as this machine sleeps them: the download's time is
// held against this one.
void FixedPausesOfTheDownload(benchmark::State& state) {
  for (auto _ : state) {
    for (int write = 0; write < kWrites; ++write) SystemPipeIo().Pause(kWritePauseMs);
    for (int poll = 0; poll < kIdleNoticePolls; ++poll) SystemPipeIo().Pause(1);
  }
}
BENCHMARK(FixedPausesOfTheDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
