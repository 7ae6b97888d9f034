// Reading /proc for the processes that tests start and end.
#include "tests/support/child_processes.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The parent named in /proc/<pid>/stat: the fourth field, after the name in brackets.
std::optional<pid_t> ParentOf(const fs::path& processFolder) {
  std::ifstream in(processFolder / "stat");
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

}  // namespace

std::optional<pid_t> ChildRunning(pid_t parent, const fs::path& program) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (ParentOf(entry.path()) != parent) continue;
    std::error_code unreadable;
    if (fs::read_symlink(entry.path() / "exe", unreadable) == program)
      return static_cast<pid_t>(std::atol(name.c_str()));
  }
  return std::nullopt;
}

bool ProcessRuns(pid_t process) {
  std::error_code unreadable;
  return !fs::read_symlink(fs::path("/proc") / std::to_string(process) / "exe", unreadable).empty();
}
