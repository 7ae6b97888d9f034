// Starting the program from the baggage folder while someone else flips a link on
// the way: the program that starts is the program that was judged, so a link in a
// folder others may write is refused every time, and their program never runs.
#include "vantor/program_start.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/waiting.h"
#include "tests/vantor/baggage_folder.h"
#include "tests/vantor/trace_lines.h"
#include "tests/win32/other_user.h"

namespace {

namespace fs = std::filesystem;

// A program that only says it ran.
void WriteProgram(const fs::path& path, const char* name, const fs::path& log) {
  std::ofstream(path) << "#!/bin/sh\necho " << name << " >> '" << log.string() << "'\n";
  fs::permissions(path, fs::perms(0755));
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A child that points `link` at one target, then the other, until it is killed:
// another user when this process can act as one.
pid_t StartFlipping(const fs::path& link, const fs::path& first, const fs::path& second) {
  const bool asOtherUser = CanActAsOtherUser();
  const std::string linkPath = link.string();
  const std::string fresh = linkPath + ".new";
  const std::string targets[] = {first.string(), second.string()};
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (asOtherUser && (::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
                      ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0))
    _exit(1);
  ::alarm(120);  // never outlives a test that failed to end it
  for (unsigned flip = 0;; ++flip) {
    ::unlink(fresh.c_str());
    if (::symlink(targets[flip % 2].c_str(), fresh.c_str()) != 0 ||
        ::rename(fresh.c_str(), linkPath.c_str()) != 0)
      _exit(2);
  }
}

// Ends the flipping child however the test ends.
struct FlippingChild {
  explicit FlippingChild(pid_t child) : pid(child) {}
  ~FlippingChild() {
    if (pid <= 0) return;  // no child to end
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  bool StillFlipping() const {
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, WNOHANG) == 0;
  }
  pid_t pid;
};

// The baggage folder's program is a link into a folder anyone may write, where a link
// another user flips points at the trusted program or at their own. Judging the
// path and then starting it by its name again lets theirs run now and then.
TEST(ProgramStartTest, ALinkOthersCanFlipOnTheWayIsRefusedAndTheirProgramNeverRuns) {
  ScopedBaggageFolder baggage;
  const fs::path base = baggage.commonProgramFiles();
  ::chmod(base.c_str(), 0755);  // the other user reaches the open folder
  const fs::path trusted = base / "trusted";
  const fs::path open = base / "open";
  const fs::path log = base / "ran.log";
  fs::create_directory(trusted);
  fs::create_directory(open);
  ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
  WriteProgram(trusted / "ostrel", "trusted", log);
  WriteProgram(open / "foreign", "foreign", log);
  if (CanActAsOtherUser()) ::chown((open / "foreign").c_str(), kOtherUser, kOtherUser);
  const fs::path program = baggage.programFolder() / "ostrel";
  fs::remove(program);
  fs::create_symlink(open / "hop", program);
  fs::create_symlink(trusted / "ostrel", open / "hop");
  const FlippingChild flipper(StartFlipping(open / "hop", trusted / "ostrel", open / "foreign"));
  ASSERT_GT(flipper.pid, 0);

  const std::string refusal =
      "May be written by group or others: " + open.string() + "; not starting " + program.string();
  // Enough rounds that a judge-then-start-by-name lets the foreign program run.
  constexpr int kRounds = 3000;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int rounds = 0;
  int started = 0;
  int otherwise = 0;
  bool foreignRan = false;
  for (; rounds < kRounds && !foreignRan && std::chrono::steady_clock::now() < deadline; ++rounds) {
    TraceLines trace;
    const ProgramStart start = StartConfigurationProgram(&trace);
    if (start.process) {
      ++started;
      ASSERT_TRUE(
          WaitUntil([&] { return ConfigurationProgramExited(*start.process); }, kPeerPatience));
      foreignRan = ReadText(log).find("foreign") != std::string::npos;
    } else if (!start.untrusted || trace.lines != std::vector<std::string>{refusal}) {
      ++otherwise;
      ADD_FAILURE() << (trace.lines.empty() ? "no trace" : trace.lines.front());
      break;
    }
  }
  EXPECT_TRUE(flipper.StillFlipping());
  EXPECT_FALSE(foreignRan) << "the foreign program ran in round " << rounds << " (" << started
                           << " starts)";
  EXPECT_EQ(started, 0);
  EXPECT_EQ(otherwise, 0);
  EXPECT_EQ(ReadText(log), "");
}

}  // namespace
