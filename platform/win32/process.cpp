// Programs started with posix_spawn, remembered so a caller can ask whether they ended.
#include "platform/win32/process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

#include "platform/win32/system.h"

extern char** environ;

namespace {

// Numbers handed out start above the Win32 error range; a pid cannot serve, since
// in a fresh pid namespace it may well be 31 or less.
constexpr UINT kFirstProcessNumber = 32;

struct ProcessTable {
  std::mutex mutex;
  std::unordered_map<UINT, pid_t> running;
  UINT next = kFirstProcessNumber;
};

ProcessTable& processes() {
  static ProcessTable table;
  return table;
}

UINT spawnError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENOEXEC:
      return ERROR_BAD_FORMAT;
    default:
      return 0;
  }
}

}  // namespace

UINT WinExec(LPCSTR path, UINT) {
  if (path == nullptr || *path == '\0') return ERROR_FILE_NOT_FOUND;
  char* argv[] = {const_cast<char*>(path), nullptr};
  pid_t pid = 0;
  if (int error = posix_spawn(&pid, path, nullptr, nullptr, argv, environ); error != 0)
    return spawnError(error);
  auto& table = processes();
  std::lock_guard lock(table.mutex);
  UINT number = table.next++;
  table.running.emplace(number, pid);
  return number;
}

bool ProcessHasExited(UINT process) {
  auto& table = processes();
  std::lock_guard lock(table.mutex);
  auto found = table.running.find(process);
  if (found == table.running.end()) return true;
  int status = 0;
  pid_t result = waitpid(found->second, &status, WNOHANG);
  if (result == 0) return false;
  table.running.erase(found);  // reaped, or no longer our child
  return true;
}
