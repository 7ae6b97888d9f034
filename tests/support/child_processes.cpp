// Reading /proc for the processes that tests start and end.
#include "tests/support/child_processes.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/win32/starter.h"

namespace fs = std::filesystem;

// Takes the first numeric /proc entry whose parent is `parent` and whose exe link equals
// `program`, compared as paths without resolving, so `program` must match the link's text.
std::optional<pid_t> ChildRunning(pid_t parent, const fs::path& program) {
  std::error_code error;
  // With the error overload, a /proc that cannot be read ends the loop with no result instead of
  // throwing.
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::atol(name.c_str()));
    if (ParentProcessOf(pid) != parent) continue;
    std::error_code unreadable;
    // A process that ended after the listing has no readable link, and the empty path never
    // matches.
    if (fs::read_symlink(entry.path() / "exe", unreadable) == program) return pid;
  }
  return std::nullopt;
}

bool ProcessRuns(pid_t process) {
  std::error_code unreadable;
  // The exe link of a zombie cannot be read, which gives an empty path and so false.
  return !fs::read_symlink(fs::path("/proc") / std::to_string(process) / "exe", unreadable).empty();
}
