// PipeIo over the platform's pipe handle.
#include "ostrel/project/system_pipe_io.h"

#include "platform/win32/handles.h"
#include "platform/win32/system.h"

namespace project {

namespace {

class SystemPipe final : public PipeIo {
 public:
  // Blocks the calling thread for the whole pause.
  void Pause(DWORD milliseconds) override { Sleep(milliseconds); }

  std::size_t Write(HANDLE pipe, const std::uint8_t* data, std::size_t size) override {
    DWORD written = 0;
    // Synchronous call with no OVERLAPPED. A failed write reports 0, so a caller sees failure and
    // an empty write alike.
    if (!WriteFile(pipe, data, static_cast<DWORD>(size), &written, nullptr)) return 0;
    return written;
  }

  std::size_t Read(HANDLE pipe, std::uint8_t* data, std::size_t size) override {
    DWORD read = 0;
    // Same convention as Write: a failed read gives 0 bytes.
    if (!ReadFile(pipe, data, static_cast<DWORD>(size), &read, nullptr)) return 0;
    return read;
  }
};

}  // namespace

PipeIo& SystemPipeIo() {
  // Function-local static, so every caller shares one instance, constructed on the first call.
  static SystemPipe pipe;
  return pipe;
}

}  // namespace project
