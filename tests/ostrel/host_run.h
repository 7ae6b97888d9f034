// A whole run for tests and benchmarks: a copy of the demo project, the plug-in
// registered in a private registry, and the program driver linked into a private
// baggage folder, so that `ets3host run` starts the driver as the plug-in would
// start the program.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/scoped_pipe_folder.h"

class HostRun {
 public:
  // Paths of the built host, plug-in and driver, and of the demo project.
  struct Programs {
    std::string host;
    std::string plugin;
    std::string driver;
    std::string demoProject;
  };

  // What lies in the program's place in the baggage folder.
  enum class Start {
    Program,       // the driver itself (a link to it)
    Launcher,      // a script that starts the driver beside it as its child
    ExecLauncher,  // a script that starts the driver in its own place (exec)
  };

  // How long the host lets a run last (its watchdog).
  static constexpr std::chrono::seconds kRunTimeout{60};

  explicit HostRun(const Programs& programs, Start start = Start::Program);
  ~HostRun();
  HostRun(const HostRun&) = delete;
  HostRun& operator=(const HostRun&) = delete;

  // Runs the demo device with the driver's user doing `action` ("save" or
  // "cancel"); the host's exit code.
  int RunDevice(const std::string& action);

  // Starts the same run in the background and returns the host's process id at once.
  pid_t StartDevice(const std::string& action);

  const std::filesystem::path& project() const { return project_; }
  // Where a launcher notes its pid ("<this>.pid") when OSTREL_TEST_LAUNCHER names this
  // path, and then waits until "<this>.go" is there before it starts the driver.
  std::filesystem::path launcherSteps() const { return root_ / "launcher"; }
  // The file in the program's place in the baggage folder.
  const std::filesystem::path& programFile() const { return programFile_; }
  std::string ReadProjectFile(const std::string& name) const;
  // What the host, the plug-in and the program printed in the last run.
  std::string HostOutput() const;

 private:
  int Host(const std::string& arguments) const;

  Programs programs_;
  ScopedPipeFolder pipeFolder_;
  std::filesystem::path root_;
  std::filesystem::path project_;
  std::filesystem::path programFile_;
};

// What the driver's user types into the first object's row before a "save".
inline constexpr const char* kDriverRename = "Renamed end to end";

// The host, plug-in, driver and demo project of this build.
inline const HostRun::Programs kBuiltPrograms{ETS3HOST, VANTOR_PLUGIN, OSTREL_TEST_DRIVER,
                                              VESPRA_DEMO_PROJECT};

// What the driver writes when OSTREL_TEST_TIMES names a file: the steady clock,
// in nanoseconds, when the window became editable and when the user acted; the
// nanoseconds it had slept by then and at its end; its resident memory once editable.
struct DriverTimes {
  long long editable = 0;
  long long acted = 0;
  long long sleptEditable = 0;
  long long sleptActed = 0;
  long long sleptEnd = 0;
  long long residentKb = 0;
};
DriverTimes ReadDriverTimes(const std::string& path);
