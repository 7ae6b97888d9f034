// Ends the process when a run does not finish in time: a plug-in that never returns
// from Show must not hang a test or a script.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class Watchdog {
 public:
  Watchdog(unsigned seconds, int exitCode);
  ~Watchdog();  // the run finished: the watchdog stands down
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  std::thread thread_;
};
