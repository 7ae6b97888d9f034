// A starter further up than the parent cannot be watched by the parent-death signal,
// so it is watched through a pidfd, on a thread of its own that only waits.
#include "platform/win32/starter.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/win32/process.h"

namespace {

constexpr pid_t kHighestPid = 4194304;  // no system hands out a larger one
constexpr int kMostAncestors = 4096;    // far more than any real chain of starters

void Say(const std::string& line) { std::fprintf(stderr, "starter: %s\n", line.c_str()); }

void End(const std::string& why) {
  Say(why + "; ending too");
  ::raise(SIGTERM);
}

std::string Starter(pid_t pid) {
  return "the process that started this program (pid " + std::to_string(pid) + ")";
}

// The system ends this process when its parent ends; a parent that ended before the
// request shows as another parent.
void EndWithParent(pid_t parentAtStart) {
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parentAtStart) End(Starter(parentAtStart) + " has ended");
}

std::optional<pid_t> ProcessNumber(const char* text) {
  const char* end = text + std::strlen(text);
  pid_t pid = 0;
  const auto [stop, error] = std::from_chars(text, end, pid);
  if (error != std::errc() || stop != end || pid <= 0 || pid > kHighestPid) return std::nullopt;
  return pid;
}

bool IsAncestor(pid_t process) {
  std::optional<pid_t> ancestor = ::getppid();
  for (int step = 0; ancestor && *ancestor > 0 && step < kMostAncestors; ++step) {
    if (*ancestor == process) return true;
    ancestor = ParentProcessOf(*ancestor);
  }
  return false;
}

// The pidfd turns readable when the process ends.
void EndWhenItEnds(int pidfd, pid_t starter) {
  std::thread([pidfd, starter] {
    pollfd watched{pidfd, POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&watched, 1, -1)) < 0 && errno == EINTR) {
    }
    if (ready > 0) End(Starter(starter) + " has ended");
  }).detach();
}

}  // namespace

void EndWithStarter() {
  const pid_t parent = ::getppid();
  const char* value = std::getenv(kStarterVariable);
  if (value == nullptr) return EndWithParent(parent);
  const std::optional<pid_t> starter = ProcessNumber(value);
  if (!starter) {
    Say(std::string(kStarterVariable) + " names no process (\"" + value +
        "\"); the program ends with its parent instead");
    return EndWithParent(parent);
  }
  // Opened before the look at the ancestors, so that an end after that look shows too.
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, *starter, 0));
  const int error = pidfd < 0 ? errno : 0;
  if (pidfd < 0 && error != ESRCH) {
    Say("cannot watch " + Starter(*starter) + ": " + std::strerror(error) +
        "; the program ends with its parent instead");
    return EndWithParent(parent);
  }
  if (pidfd < 0 || !IsAncestor(*starter)) {
    if (pidfd >= 0) ::close(pidfd);
    return End(Starter(*starter) + " is no longer among its ancestors");
  }
  EndWhenItEnds(pidfd, *starter);
}

// The fourth field of /proc/<pid>/stat, after the name in brackets (which may hold
// anything, brackets too).
std::optional<pid_t> ParentProcessOf(pid_t process) {
  std::ifstream in("/proc/" + std::to_string(process) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  char state = 0;
  long parent = 0;
  if (!(fields >> state >> parent)) return std::nullopt;
  return static_cast<pid_t>(parent);
}
