// A started program ends with the process that started it, whatever stands between
// them and whenever that process ends: also before the program asks to, when nothing
// would ever serve or close it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/win32/process.h"
#include "platform/win32/starter.h"
#include "tests/support/child_processes.h"
#include "tests/support/waiting.h"

namespace {

namespace fs = std::filesystem;

// The test process takes in the orphaned program and launcher, as a session's reaper
// would, and reaps them.
class StarterBoundProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("vespra-starter-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  }
  void TearDown() override {
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    ::unsetenv("VESPRA_TEST_STEPS");
    fs::remove_all(folder_);
  }

  // A launcher script that starts the program with `start` ("%" the program's path).
  std::string Launcher(const std::string& name, std::string start) {
    start.replace(start.find('%'), 1, STARTER_BOUND_PROGRAM);
    const fs::path path = folder_ / name;
    std::ofstream(path) << "#!/bin/sh\n" << start << "\necho launcher ends\n";
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }

  // A starter process that starts `program`, then waits until it is killed when
  // `stay`, or ends at once.
  static pid_t Starter(const std::string& program, bool stay) {
    const pid_t starter = ::fork();
    if (starter == 0) {
      if (WinExec(program.c_str(), 1) <= 31) ::_exit(1);
      if (stay) ::pause();
      ::_exit(0);
    }
    return starter;
  }

  void UseSteps(const std::string& name) {
    steps_ = folder_ / name;
    ::setenv("VESPRA_TEST_STEPS", steps_.c_str(), 1);
  }
  pid_t ProgramPid() const {
    pid_t pid = 0;
    std::ifstream(steps_.string() + ".pid") >> pid;
    return pid;
  }
  void Go() const { std::ofstream(steps_.string() + ".go") << ""; }
  bool SaidItRuns() const { return fs::exists(steps_.string() + ".running"); }
  std::string Said() const {
    std::ifstream in(steps_.string() + ".said");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
  fs::path steps_;
};

TEST_F(StarterBoundProgram, EndsWhenItsStarterHasEndedWhateverStandsBetweenThem) {
  struct Row {
    const char* what;
    const char* launcher;  // how a launcher starts the program; none: the starter does
    bool starterStays;     // until the program runs; else it ends before the program asks
    const char* said;
  } rows[] = {
      {"started directly, starter gone early", nullptr, false, "is no longer among its ancestors"},
      {"started directly, starter killed", nullptr, true, "has ended"},
      {"launcher with exec, starter gone early", "exec %", false,
       "is no longer among its ancestors"},
      {"launcher with exec, starter killed", "exec %", true, "has ended"},
      {"launcher without exec, starter gone early", "%", false, "is no longer among its ancestors"},
      {"launcher without exec, starter killed", "%", true, "has ended"},
      {"a value that names no process: the parent rule", "VANTOR_STARTER_PID=12x exec %", true,
       "VANTOR_STARTER_PID names no process (\"12x\"); the program ends with its parent instead"},
  };
  int round = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    UseSteps("program" + std::to_string(round));
    const std::string program = row.launcher != nullptr
                                    ? Launcher("launcher" + std::to_string(round), row.launcher)
                                    : std::string(STARTER_BOUND_PROGRAM);
    ++round;
    const pid_t starter = Starter(program, row.starterStays);
    if (!row.starterStays) ASSERT_TRUE(WaitForChild(starter, kPeerPatience));
    ASSERT_TRUE(WaitUntil([&] { return ProgramPid() > 0; }, kPeerPatience));
    const pid_t started = ProgramPid();
    // A launcher that stays between the starter and the program.
    std::optional<pid_t> launcher = ParentProcessOf(started);
    if (launcher == starter || launcher == ::getpid()) launcher.reset();
    Go();
    if (row.starterStays) {
      ASSERT_TRUE(WaitUntil([&] { return SaidItRuns(); }, kPeerPatience)) << Said();
      ::kill(starter, SIGKILL);
      ASSERT_TRUE(WaitForChild(starter, kPeerPatience));
    }
    EXPECT_TRUE(WaitUntil([&] { return !ProcessRuns(started); }, kPeerPatience))
        << "the program outlived its starter";
    if (launcher) EXPECT_TRUE(WaitUntil([&] { return !ProcessRuns(*launcher); }, kPeerPatience));
    EXPECT_EQ(SaidItRuns(), row.starterStays);
    EXPECT_NE(Said().find(row.said), std::string::npos) << Said();
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
  }
}

}  // namespace
