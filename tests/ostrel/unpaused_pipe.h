// The program's pipe calls for tests: the real pipe delivers every message, but
// the pauses the program leaves the plug-in are only noted, not waited for (the
// load sequence's tests check them).
#pragma once

#include <functional>
#include <vector>

#include "ostrel/project/system_pipe_io.h"

class UnpausedPipe final : public project::PipeIo {
 public:
  std::vector<DWORD> pauses;
  std::function<void()> onPause;  // what a test looks at while the program waits

  void Pause(DWORD milliseconds) override {
    pauses.push_back(milliseconds);
    if (onPause) onPause();
  }
  std::size_t Write(HANDLE pipe, const std::uint8_t* data, std::size_t size) override {
    return project::SystemPipeIo().Write(pipe, data, size);
  }
  std::size_t Read(HANDLE pipe, std::uint8_t* data, std::size_t size) override {
    return project::SystemPipeIo().Read(pipe, data, size);
  }
};
