// Another user for the tests of who may use the pipe. Only root can act as one; the
// tests that need it are skipped otherwise.
#pragma once

#include <sys/types.h>
#include <unistd.h>

inline constexpr uid_t kOtherUser = 65534;  // "nobody"

inline bool CanActAsOtherUser() { return geteuid() == 0; }
