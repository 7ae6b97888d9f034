// Whole runs of host, plug-in and program on the demo project, Save clicked as
// soon as the window is editable. Two times per run: from the host's start (which
// calls the plug-in's Show at once) to the editable window, and from the click on
// Save to the host's exit with the project written. The counters give the share
// of the fixed pauses inside each, and the program's resident memory once editable. The load: the
// program's 100 ms timer, its 100 ms and 50 ms sleeps, 1 ms before each request after the blob's
// (four) and the two 50 ms list waits; the plug-in's 50 ms before the blob reply and 1 ms before
// each of the other four replies. The Save, with a renamed object: 1 ms before each of its six
// writes (three published tables, the associations, the blob, the end of the exchange).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/ostrel/host_run.h"

namespace {

const HostRun::Programs kPrograms{ETS3HOST, VANTOR_PLUGIN, OSTREL_TEST_DRIVER, VESPRA_DEMO_PROJECT};
constexpr double kLoadPausesMs = (100 + 100 + 50 + 4 * 1 + 2 * 50) + (50 + 4 * 1);
constexpr double kSavePausesMs = 6 * 1;

long long SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void BM_ShowToEditableAndSaveToWritten(benchmark::State& state) {
  const std::string times =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/ostrel_bench_times";
  setenv("OSTREL_TEST_TIMES", times.c_str(), 1);
  double showToEditableMs = 0;
  double saveToWrittenMs = 0;
  double residentMb = 0;
  for (auto _ : state) {
    HostRun run(kPrograms);
    std::remove(times.c_str());
    const long long start = SteadyNanoseconds();
    const int exitCode = run.RunDevice("save");
    const long long end = SteadyNanoseconds();
    const DriverTimes driver = ReadDriverTimes(times);
    if (exitCode != 0 || driver.editable == 0) {
      state.SkipWithError("the run did not reach an editable window");
      break;
    }
    const double editable = (driver.editable - start) / 1e6;
    const double written = (end - driver.acted) / 1e6;
    showToEditableMs += editable;
    saveToWrittenMs += written;
    residentMb += static_cast<double>(driver.residentKb) / 1024.0;
    state.SetIterationTime((end - start) / 1e9);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["show_to_editable_ms"] = showToEditableMs / runs;
  state.counters["load_fixed_pause_share"] = kLoadPausesMs / (showToEditableMs / runs);
  state.counters["save_to_written_ms"] = saveToWrittenMs / runs;
  state.counters["save_fixed_pause_share"] = kSavePausesMs / (saveToWrittenMs / runs);
  state.counters["resident_mb_after_load"] = residentMb / runs;
  unsetenv("OSTREL_TEST_TIMES");
}

BENCHMARK(BM_ShowToEditableAndSaveToWritten)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
