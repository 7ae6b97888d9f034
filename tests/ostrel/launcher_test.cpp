// Set-ups made by hand: a launcher script in the program's place, which starts the
// real program as its child or in its own place; and the program as the system shows
// it to ps, top and pgrep.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/ostrel/host_run.h"
#include "tests/support/child_processes.h"
#include "tests/support/waiting.h"

namespace {

namespace fs = std::filesystem;

using Start = HostRun::Start;

// A run whose launcher notes its pid and waits for the test's go.
class LauncherRun {
 public:
  explicit LauncherRun(Start start) : run(kBuiltPrograms, start) {
    setenv("OSTREL_TEST_LAUNCHER", run.launcherSteps().c_str(), 1);
  }
  ~LauncherRun() { unsetenv("OSTREL_TEST_TIMES"); }

  std::optional<pid_t> Launcher() const {
    pid_t pid = 0;
    std::ifstream(run.launcherSteps().string() + ".pid") >> pid;
    return pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
  }
  void Go() const { std::ofstream(run.launcherSteps().string() + ".go") << ""; }
  // Starts an idle run; the program notes when its window is editable.
  pid_t StartIdle() {
    setenv("OSTREL_TEST_TIMES", times().c_str(), 1);
    return run.StartDevice("idle");
  }
  bool Editable() const { return ReadDriverTimes(times()).editable != 0; }

  HostRun run;

 private:
  std::string times() const { return (run.project() / "driver-times.txt").string(); }
};

TEST(Launcher, StartingTheProgramAsItsChildOrInItsPlaceSaves) {
  for (const Start start : {Start::Launcher, Start::ExecLauncher}) {
    SCOPED_TRACE(start == Start::Launcher ? "as its child" : "in its place");
    HostRun run(kBuiltPrograms, start);
    ASSERT_EQ(run.RunDevice("save"), 0);
    EXPECT_NE(run.HostOutput().find("Show: 0x00000000"), std::string::npos) << run.HostOutput();
    EXPECT_NE(run.ReadProjectFile("project.json").find(kDriverRename), std::string::npos);
  }
}

// Nothing would ever serve or close a program whose host is gone, whether the host
// died before the program got to run or while the user worked.
TEST(Launcher, AHostKilledAtAnyTimeLeavesNoProgramAndNoLauncher) {
  struct Row {
    const char* when;
    bool beforeTheProgramRuns;
    const char* said;  // by the program, as it ends
  } rows[] = {
      {"before the program runs", true, "is no longer among its ancestors; ending too"},
      {"while the window is open", false, "has ended; ending too"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.when);
    LauncherRun launched(Start::Launcher);
    if (!row.beforeTheProgramRuns) launched.Go();
    const pid_t host = launched.StartIdle();
    std::optional<pid_t> launcher;
    std::optional<pid_t> program;
    ASSERT_TRUE(WaitUntil(
        [&] {
          launcher = launched.Launcher();
          if (row.beforeTheProgramRuns) return launcher.has_value();
          program = launcher ? ChildRunning(*launcher, OSTREL_TEST_DRIVER) : std::nullopt;
          return program && launched.Editable();
        },
        HostRun::kRunTimeout));
    ::kill(host, SIGKILL);
    ASSERT_TRUE(WaitForChild(host, kPeerPatience));
    launched.Go();
    EXPECT_TRUE(WaitUntil([&] { return !ProcessRuns(*launcher); }, kPeerPatience));
    if (program) EXPECT_FALSE(ProcessRuns(*program));
    const std::string output = launched.run.HostOutput();
    EXPECT_NE(output.find("starter: the process that started this program (pid " +
                          std::to_string(host) + ") " + row.said),
              std::string::npos)
        << output;
  }
}

std::string NameShown(pid_t process) {
  std::string name;
  std::getline(std::ifstream("/proc/" + std::to_string(process) + "/comm"), name);
  return name;
}

// The files a process holds open that are programs of this run.
std::string ProgramFilesHeld(pid_t process, const fs::path& launcherScript) {
  std::string held;
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
    std::error_code unreadable;
    const fs::path target = fs::read_symlink(fd.path(), unreadable);
    if (target == OSTREL_TEST_DRIVER || target == launcherScript)
      held += fd.path().filename().string() + " -> " + target.string() + "\n";
  }
  return held;
}

TEST(ProgramName, TheProgramShowsByItsOwnNameAndHoldsNoDescriptorOfItsFile) {
  for (const Start start : {Start::Program, Start::Launcher}) {
    SCOPED_TRACE(start == Start::Program ? "started by the plug-in" : "started by a launcher");
    LauncherRun launched(start);
    launched.Go();
    const pid_t host = launched.StartIdle();
    std::optional<pid_t> launcher;
    std::optional<pid_t> program;
    ASSERT_TRUE(WaitUntil(
        [&] {
          launcher = start == Start::Program ? host : launched.Launcher();
          program = launcher ? ChildRunning(*launcher, OSTREL_TEST_DRIVER) : std::nullopt;
          return program && launched.Editable();
        },
        HostRun::kRunTimeout));
    if (start == Start::Program) {
      EXPECT_EQ(NameShown(*program), "ostrel");
    } else {
      EXPECT_EQ(NameShown(*launcher), "ostrel");
      EXPECT_EQ(NameShown(*program), "ostrel.bin");
    }
    EXPECT_EQ(ProgramFilesHeld(*program, fs::canonical(launched.run.programFile())), "");
    ::kill(host, SIGKILL);
    ASSERT_TRUE(WaitForChild(host, kPeerPatience));
    EXPECT_TRUE(WaitUntil([&] { return !ProcessRuns(*program); }, kPeerPatience));
  }
}

}  // namespace
