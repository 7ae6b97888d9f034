// Bounded waits for tests.
#include "tests/support/waiting.h"

#include <signal.h>
#include <sys/wait.h>

#include <thread>

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // The condition is tested before the deadline, so one that already holds returns true even with
  // zero patience.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::optional<int> WaitForChild(pid_t child, std::chrono::milliseconds patience) {
  int status = 0;
  // waitpid with WNOHANG returns 0 while the child still runs. Any other result ends the wait.
  const bool ended = WaitUntil([&] { return ::waitpid(child, &status, WNOHANG) != 0; }, patience);
  if (ended) return status;
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  // The child was killed with SIGKILL and reaped by a blocking waitpid above, so no zombie is left
  // behind.
  return std::nullopt;
}
