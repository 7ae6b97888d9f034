// Another user for the tests of who may use the pipe. Only root can act as one (and
// not every container maps that user); the tests that need it are skipped otherwise.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr uid_t kOtherUser = 65534;  // "nobody"

// Tried in a child, so that this process keeps its own user whatever happens.
inline bool CanActAsOtherUser() {
  if (geteuid() != 0) return false;
  pid_t child = fork();
  if (child == 0) _exit(seteuid(kOtherUser) == 0 ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}
