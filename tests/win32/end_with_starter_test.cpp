// A started program ends with the process that started it, also when that process is
// gone before the program asks to: nothing would ever serve or close it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/process.h"
#include "tests/support/waiting.h"

namespace {

namespace fs = std::filesystem;

// The test process takes in the orphaned program, as a session's reaper would, so
// that it can see how the program ended.
class StarterBoundProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("vespra-starter-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    steps_ = folder_ / "program";
    ::setenv("VESPRA_TEST_STEPS", steps_.c_str(), 1);
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  }
  void TearDown() override {
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    ::unsetenv("VESPRA_TEST_STEPS");
    fs::remove_all(folder_);
  }

  // A starter process that starts the program, then waits until it is killed when
  // `stay`, or ends at once.
  pid_t Starter(bool stay) {
    const pid_t starter = ::fork();
    if (starter == 0) {
      if (WinExec(STARTER_BOUND_PROGRAM, 1) <= 31) ::_exit(1);
      if (stay) ::pause();
      ::_exit(0);
    }
    return starter;
  }

  pid_t ProgramPid() const {
    pid_t pid = 0;
    std::ifstream(steps_.string() + ".pid") >> pid;
    return pid;
  }
  bool ProgramStarted() const { return ProgramPid() > 0; }
  void Go() const { std::ofstream(steps_.string() + ".go") << ""; }
  bool SaidItRuns() const { return fs::exists(steps_.string() + ".running"); }

  fs::path folder_;
  fs::path steps_;
};

TEST_F(StarterBoundProgram, EndsAtOnceWhenTheStarterWasGoneBeforeItAsked) {
  const pid_t starter = Starter(false);
  ASSERT_TRUE(WaitForChild(starter, kPeerPatience));
  ASSERT_TRUE(WaitUntil([&] { return ProgramStarted(); }, kPeerPatience));
  Go();
  const auto status = WaitForChild(ProgramPid(), kPeerPatience);
  ASSERT_TRUE(status) << "the program outlived its starter";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
  EXPECT_FALSE(SaidItRuns());
}

TEST_F(StarterBoundProgram, RunsWhileItsStarterLivesAndEndsWhenItIsKilled) {
  const pid_t starter = Starter(true);
  ASSERT_TRUE(WaitUntil([&] { return ProgramStarted(); }, kPeerPatience));
  Go();
  ASSERT_TRUE(WaitUntil([&] { return SaidItRuns(); }, kPeerPatience));
  ::kill(starter, SIGKILL);
  ASSERT_TRUE(WaitForChild(starter, kPeerPatience));
  const auto status = WaitForChild(ProgramPid(), kPeerPatience);
  ASSERT_TRUE(status) << "the program outlived its starter";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
}

}  // namespace
