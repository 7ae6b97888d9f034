// The per-thread last error and Sleep.
#include "platform/win32/system.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {
// Each thread keeps its own code, so one thread's SetLastError never shows in another's
// GetLastError.
thread_local DWORD lastError = ERROR_SUCCESS;
std::atomic<std::chrono::nanoseconds::rep> slept{0};
}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

void Sleep(DWORD milliseconds) {
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  // Adds the measured time, which may exceed the request; the atomic lets threads sleep at once
  // without a lock.
  slept +=
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
          .count();
}

std::chrono::nanoseconds SleptTime() { return std::chrono::nanoseconds(slept.load()); }

void RunAtProcessEnd(void (*handler)()) {
  // Both are needed: exit runs only atexit handlers, quick_exit only at_quick_exit ones.
  std::atexit(handler);
  std::at_quick_exit(handler);
}
