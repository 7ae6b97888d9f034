// Whole runs on the demo project: the plug-in in this process, shown by a stand-in
// tool exactly as the engineering tool shows it, starts the program (its test
// driver), which renames an object and clicks Save as soon as its window is
// editable. Two times per run:
//   show_to_editable  from the call of the plug-in's Show to the editable window;
//   save_to_written   from the click on Save until Show has returned, that is
//                     until the plug-in has written the blob (and the other stored
//                     blocks) into the project and handed control back.
// The fixed pauses inside each are recorded, not counted from the code: the time
// both processes spent in Sleep (the plug-in here, the program through its driver),
// plus the 100 ms for which the program's loader timer waits after the window's
// creation. Their share is given beside each time, with the Save's own work (its
// time without its pauses) and the program's resident memory once editable.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/project.h"
#include "platform/win32/system.h"
#include "tests/ostrel/host_run.h"
#include "tests/vantor/fake_ets3.h"
#include "tests/vantor/fake_trace.h"
#include "vantor/my_device_ui.h"

namespace {

constexpr const char* kDemoDevice = "vespra16";
// The program's loader starts on a timer of this interval, a wait and no work.
constexpr double kLoaderTimerMs = 100;
constexpr int kEndWaits = 1000;
constexpr DWORD kEndWaitMs = 5;

long long SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct RunFigures {
  double showToEditableMs = 0;
  double loadPausesMs = 0;
  double saveToWrittenMs = 0;
  double savePausesMs = 0;
  double residentMb = 0;
};

// One run; false when it did not reach an editable window or did not end well.
bool RunOnce(const std::string& timesFile, RunFigures& figures) {
  HostRun run(kBuiltPrograms);
  std::remove(timesFile.c_str());
  setenv("OSTREL_TEST_ACTION", "save", 1);
  ScopedFakeTraceClass trace;
  FakeTool tool;
  const Project demo = LoadProject(run.project());
  tool.project.groupAddresses = demo.groupAddresses;
  for (const Device& device : demo.devices)
    if (device.id == kDemoDevice) tool.device() = device;
  HWND toolWindow = MakeToolWindow(tool);
  auto ui = MyDeviceUi::Make();
  ComPtr<IUnknown> device = MakeFakeDevice(tool);
  IUnknown* objects[] = {device.get()};
  ui->SetObjects(1, objects);

  const auto pluginSleptBefore = SleptTime();
  const long long shown = SteadyNanoseconds();
  const HRESULT result = ui->Show(toolWindow);
  const long long written = SteadyNanoseconds();
  const double pluginPausesMs = (SleptTime() - pluginSleptBefore).count() / 1e6;
  DestroyWindow(toolWindow);

  // Show returns on the program's last message; the program notes its end just after.
  DriverTimes driver = ReadDriverTimes(timesFile);
  for (int wait = 0; driver.sleptEnd == 0 && wait < kEndWaits; ++wait) {
    Sleep(kEndWaitMs);
    driver = ReadDriverTimes(timesFile);
  }
  if (result != S_OK || driver.editable == 0 || driver.sleptEnd == 0) return false;
  figures.showToEditableMs += (driver.editable - shown) / 1e6;
  // The plug-in sleeps only before replies, and the Save reads none.
  figures.loadPausesMs += kLoaderTimerMs + driver.sleptEditable / 1e6 + pluginPausesMs;
  figures.saveToWrittenMs += (written - driver.acted) / 1e6;
  figures.savePausesMs += (driver.sleptEnd - driver.sleptActed) / 1e6;
  figures.residentMb += static_cast<double>(driver.residentKb) / 1024.0;
  return true;
}

void BM_ShowToEditableAndSaveToWritten(benchmark::State& state) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string times = std::string(tmp ? tmp : "/tmp") + "/ostrel_bench_times";
  setenv("OSTREL_TEST_TIMES", times.c_str(), 1);
  RunFigures sum;
  for (auto _ : state) {
    RunFigures one;
    if (!RunOnce(times, one)) {
      state.SkipWithError("the run did not reach an editable window or did not save");
      break;
    }
    state.SetIterationTime((one.showToEditableMs + one.saveToWrittenMs) / 1e3);
    sum.showToEditableMs += one.showToEditableMs;
    sum.loadPausesMs += one.loadPausesMs;
    sum.saveToWrittenMs += one.saveToWrittenMs;
    sum.savePausesMs += one.savePausesMs;
    sum.residentMb += one.residentMb;
  }
  unsetenv("OSTREL_TEST_TIMES");
  unsetenv("OSTREL_TEST_ACTION");
  const double runs = static_cast<double>(state.iterations());
  if (runs == 0 || sum.showToEditableMs == 0) return;
  state.counters["show_to_editable_ms"] = sum.showToEditableMs / runs;
  state.counters["load_pauses_ms"] = sum.loadPausesMs / runs;
  state.counters["load_pause_share"] = sum.loadPausesMs / sum.showToEditableMs;
  state.counters["load_over_pauses"] = sum.showToEditableMs / sum.loadPausesMs;
  state.counters["save_to_written_ms"] = sum.saveToWrittenMs / runs;
  state.counters["save_pauses_ms"] = sum.savePausesMs / runs;
  state.counters["save_pause_share"] = sum.savePausesMs / sum.saveToWrittenMs;
  state.counters["save_over_pauses"] = sum.saveToWrittenMs / sum.savePausesMs;
  state.counters["save_own_work_ms"] = (sum.saveToWrittenMs - sum.savePausesMs) / runs;
  state.counters["resident_mb_after_load"] = sum.residentMb / runs;
}

BENCHMARK(BM_ShowToEditableAndSaveToWritten)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
