// The watchdog thread.
#include "host/watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(unsigned seconds, int exitCode)
    : thread_([this, seconds, exitCode] {
        std::unique_lock lock(mutex_);
        if (!finished_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) {
          std::fprintf(stderr, "ets3host: the run did not end within %u s\n", seconds);
          std::fflush(stderr);
          // Not exit: the run's objects are in use on the other thread. quick_exit runs
          // only the layers' last-moment handlers (the program and the pipe end with us).
          std::quick_exit(exitCode);
        }
      }) {}

Watchdog::~Watchdog() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  finished_.notify_all();
  thread_.join();
}
