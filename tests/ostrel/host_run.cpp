// Setting up and running whole runs of host, plug-in and program.
#include "tests/ostrel/host_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include "common/settings.h"

namespace fs = std::filesystem;

namespace {

// Single quotes make the shell pass a path as one word, so spaces such as the one in "EIBA sc"
// survive.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A launcher as users write them: it sets up the environment and starts the program
// that lies beside it, found through its own path.
void WriteLauncher(const fs::path& path, bool exec) {
  // When OSTREL_TEST_LAUNCHER is set, the script writes its pid to "<value>.pid" and polls every
  // 10 ms for "<value>.go", so a test can act before or after the driver starts. With exec the
  // shell becomes ostrel.bin, so the closing echo runs only in the child form.
  std::ofstream(path) << "#!/bin/sh\n"
                         "if [ -n \"$OSTREL_TEST_LAUNCHER\" ]; then\n"
                         "  echo $$ > \"$OSTREL_TEST_LAUNCHER.pid\"\n"
                         "  while [ ! -e \"$OSTREL_TEST_LAUNCHER.go\" ]; do sleep 0.01; done\n"
                         "fi\n"
                         "export QT_SCALE_FACTOR=1\n"
                      << (exec ? "exec " : "")
                      << "\"$(dirname \"$0\")/ostrel.bin\"\n"
                         "echo \"launcher: the program ended with status $?\" >&2\n";
  // The mode is 0755, because the host must be able to execute the script.
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
}

}  // namespace

HostRun::HostRun(const Programs& programs, Start start) : programs_(programs) {
  // The counter gives each HostRun in one process its own root, and the pid keeps parallel test
  // processes apart: for example, the second run in pid 4242 uses ostrel_host_run_4242_1.
  static std::atomic<int> runs{0};
  root_ = fs::temp_directory_path() /
          ("ostrel_host_run_" + std::to_string(::getpid()) + "_" + std::to_string(runs++));
  // Clears whatever an earlier process with the same pid left behind.
  fs::remove_all(root_);
  project_ = root_ / "project";
  fs::create_directories(root_);
  fs::copy(programs_.demoProject, project_, fs::copy_options::recursive);
  // The baggage folder lies under root_/common, the folder COMMONPROGRAMFILES points the host to
  // below, and it is named by the current baggage number.
  const fs::path baggage =
      root_ / "common" / "EIBA sc" / "Baggage" / std::to_string(CurrentSettings().baggageNumber);
  fs::create_directories(baggage);
  programFile_ = baggage / "ostrel";
  // In the launcher forms the driver is named ostrel.bin, and programFile_ holds the script, which
  // finds the driver through dirname "$0".
  if (start == Start::Program) {
    fs::create_symlink(programs_.driver, programFile_);
  } else {
    fs::create_symlink(programs_.driver, baggage / "ostrel.bin");
    WriteLauncher(programFile_, start == Start::ExecLauncher);
  }
  // Children started by system() and fork() inherit these variables. QT_QPA_PLATFORM uses
  // overwrite 0, so a value the caller set is kept.
  setenv("COMMONPROGRAMFILES", (root_ / "common").c_str(), 1);
  setenv("VANTOR_REGISTRY", (root_ / "registry.reg").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the program runs headless unless told otherwise
  // Registering the plug-in already runs the host, so constructing a HostRun needs a built host
  // and plug-in; a failure shows only in what Host prints.
  Host("register " + Quoted(programs_.plugin));
}

// Also unsets the variables that RunDevice, StartDevice and the launcher tests set, so the next
// run starts clean. The error_code overload keeps remove_all from throwing out of the destructor.
HostRun::~HostRun() {
  unsetenv("COMMONPROGRAMFILES");
  unsetenv("VANTOR_REGISTRY");
  unsetenv("OSTREL_TEST_ACTION");
  unsetenv("OSTREL_TEST_LAUNCHER");
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

namespace {

// With kRunTimeout at 60 s this reads " --device vespra16 --timeout-seconds 60".
const std::string kRunSwitches =
    " --device vespra16 --timeout-seconds " + std::to_string(HostRun::kRunTimeout.count());

}  // namespace

int HostRun::RunDevice(const std::string& action) {
  // The action reaches the driver through the environment the host passes on.
  setenv("OSTREL_TEST_ACTION", action.c_str(), 1);
  return Host("run " + Quoted(project_.string()) + kRunSwitches);
}

pid_t HostRun::StartDevice(const std::string& action) {
  setenv("OSTREL_TEST_ACTION", action.c_str(), 1);
  // The leading exec replaces the shell with the host, so the pid returned is the host's own, and
  // a test can SIGKILL it and wait for it.
  const std::string command = "exec " + Quoted(programs_.host) + " run " +
                              Quoted(project_.string()) + kRunSwitches + " >" +
                              Quoted((root_ / "host-output.txt").string()) + " 2>&1";
  const pid_t host = ::fork();
  // _exit(127) runs only if execl fails, and it skips the parent's atexit handlers in the forked
  // copy. In the parent, a failed fork returns -1.
  if (host == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return host;
}

std::string HostRun::ReadProjectFile(const std::string& name) const {
  std::ifstream in(project_ / name, std::ios::binary);
  // A missing file leaves the stream failed and gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string HostRun::HostOutput() const {
  std::ifstream in(root_ / "host-output.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run that fails shows what the host printed and how it ended, so a failure
// seen once under load can be read afterwards.
int HostRun::Host(const std::string& arguments) const {
  // Every call overwrites this file, so HostOutput shows only the latest command.
  const fs::path output = root_ / "host-output.txt";
  const std::string command =
      Quoted(programs_.host) + " " + arguments + " >" + Quoted(output.string()) + " 2>&1";
  const int status = std::system(command.c_str());
  // Both a signal death and a shell that could not start become -1.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code != 0) {
    std::ifstream in(output);
    const std::string printed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::cerr << "ets3host " << arguments << ": "
              << (status == -1          ? "could not be started"
                  : WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                        : "exit code " + std::to_string(code))
              << "\n"
              << printed << '\n';
  }
  return code;
}

// Reads whitespace-separated name and number pairs. Unknown names are skipped, reading stops at
// the first pair that does not parse, and a missing file leaves every field 0, which callers read
// as "not yet".
DriverTimes ReadDriverTimes(const std::string& path) {
  DriverTimes times;
  std::ifstream in(path);
  std::string what;
  long long at = 0;
  while (in >> what >> at) {
    if (what == "editable") times.editable = at;
    if (what == "acted") times.acted = at;
    if (what == "slept_editable") times.sleptEditable = at;
    if (what == "slept_acted") times.sleptActed = at;
    if (what == "slept_end") times.sleptEnd = at;
    if (what == "resident_kb") times.residentKb = at;
  }
  return times;
}
