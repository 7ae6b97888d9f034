// Programs started with posix_spawn, remembered so a caller can ask whether they ended.
#include "platform/win32/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/win32/system.h"

extern char** environ;

namespace {

// Numbers handed out start above the Win32 error range; a pid cannot serve, since
// in a fresh pid namespace it may well be 31 or less.
constexpr UINT kFirstProcessNumber = 32;

struct ProcessTable {
  std::mutex mutex;
  std::unordered_map<UINT, pid_t> running;
  std::unordered_set<UINT> endWithThisProcess;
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

// This process's environment, with this process named as the starter.
class StartedEnvironment {
 public:
  StartedEnvironment()
      : starter_(std::string(kStarterVariable) + "=" + std::to_string(::getpid())) {
    const std::size_t prefix = std::strlen(kStarterVariable);
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const bool starter =
          std::strncmp(*entry, kStarterVariable, prefix) == 0 && (*entry)[prefix] == '=';
      if (!starter) entries_.push_back(*entry);
    }
    entries_.push_back(starter_.data());
    entries_.push_back(nullptr);
  }
  char* const* Entries() { return entries_.data(); }

 private:
  std::string starter_;
  std::vector<char*> entries_;
};

// Starts `path` with `name` as its only argument and remembers the process.
UINT spawn(const char* path, const char* name, const posix_spawn_file_actions_t* actions) {
  char* argv[] = {const_cast<char*>(name), nullptr};
  pid_t pid = 0;
  StartedEnvironment environment;
  if (int error = posix_spawn(&pid, path, actions, nullptr, argv, environment.Entries());
      error != 0)
    return spawnError(error);
  auto& table = processes();
  std::lock_guard lock(table.mutex);
  UINT number = table.next++;
  table.running.emplace(number, pid);
  return number;
}

}  // namespace

UINT WinExec(LPCSTR path, UINT) {
  if (path == nullptr || *path == '\0') return ERROR_FILE_NOT_FOUND;
  return spawn(path, path, nullptr);
}

UINT WinExecOpened(const OpenedFile& file, LPCSTR name) {
  if (!file.IsOpen() || name == nullptr) return ERROR_FILE_NOT_FOUND;
  const int fd = file.Descriptor();
  // The system opens a program file by its descriptor before it closes the descriptors
  // marked close-on-exec, so nothing the program starts inherits it. A script is read
  // by its interpreter after that: dup2 onto itself keeps its descriptor open there.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (IsScript(file)) posix_spawn_file_actions_adddup2(&actions, fd, fd);
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const UINT result = spawn(path.c_str(), name, &actions);
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

bool IsScript(const OpenedFile& file) {
  char start[2] = {};
  return file.IsOpen() && ::pread(file.Descriptor(), start, sizeof start, 0) == 2 &&
         start[0] == '#' && start[1] == '!';
}

void TakeProgramName(const char* path) {
  if (path == nullptr) return;
  const char* slash = std::strrchr(path, '/');
  const char* name = slash != nullptr ? slash + 1 : path;
  if (*name != '\0') ::prctl(PR_SET_NAME, name);
}

namespace {

// Runs at exit and quick_exit, possibly on another thread than the one that started
// the processes (a watchdog's).
void EndDependentProcesses() {
  auto& table = processes();
  std::lock_guard lock(table.mutex);
  for (const UINT process : table.endWithThisProcess) {
    const auto found = table.running.find(process);
    if (found != table.running.end()) ::kill(found->second, SIGTERM);
  }
}

// Waits up to `ms` for the process to end; true when it has.
bool AwaitExit(UINT process, unsigned ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!ProcessHasExited(process)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void Signal(UINT process, int signal) {
  auto& table = processes();
  std::lock_guard lock(table.mutex);
  const auto found = table.running.find(process);
  if (found != table.running.end()) ::kill(found->second, signal);
}

}  // namespace

void EndProcess(UINT process, unsigned graceMs) {
  constexpr unsigned kTerminateMs = 1000;
  if (AwaitExit(process, graceMs)) return;
  Signal(process, SIGTERM);
  if (AwaitExit(process, kTerminateMs)) return;
  Signal(process, SIGKILL);
  AwaitExit(process, kTerminateMs);
}

void EndWithThisProcess(UINT process) {
  auto& table = processes();
  static const bool registered = (RunAtProcessEnd(EndDependentProcesses), true);
  (void)registered;
  std::lock_guard lock(table.mutex);
  table.endWithThisProcess.insert(process);
}

bool ProcessHasExited(UINT process) {
  auto& table = processes();
  std::lock_guard lock(table.mutex);
  auto found = table.running.find(process);
  if (found == table.running.end()) return true;
  int status = 0;
  pid_t result = waitpid(found->second, &status, WNOHANG);
  if (result == 0) return false;
  table.endWithThisProcess.erase(process);
  table.running.erase(found);  // reaped, or no longer our child
  return true;
}
