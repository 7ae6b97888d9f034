// One read attempt per poll; the accept is retried on every poll until the program
// has connected.
#include "vantor/pipe_transport.h"

#include "common/exchange_contract.h"
#include "platform/win32/pipe.h"

// Closing first lets create run again without leaving the old handle open; the pipe takes one
// client and never blocks.
bool PipeTransport::create() {
  close();
  pipe_ = CreateNamedPipeA(kExchangePipeName, PIPE_ACCESS_DUPLEX,
                           PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT, 1, 0, 0, 0, nullptr);
  // Both failure values become nullptr, the one value the other methods check.
  if (pipe_ == nullptr || pipe_ == INVALID_HANDLE_VALUE) {
    pipe_ = nullptr;
    return false;
  }
  return true;
}

void PipeTransport::close() {
  if (pipe_ == nullptr) return;
  CloseHandle(pipe_);
  pipe_ = nullptr;
  connected_ = false;
}

std::size_t PipeTransport::readMessage(std::span<std::uint8_t> into) {
  if (pipe_ == nullptr) return 0;
  // In no-wait mode a connect returns at once; a client that came before it shows as
  // ERROR_PIPE_CONNECTED, which counts too.
  if (!connected_ && ConnectNamedPipe(pipe_, nullptr)) connected_ = true;
  if (!connected_ && GetLastError() == ERROR_PIPE_CONNECTED) connected_ = true;
  DWORD read = 0;
  // A failed read, as when no data is there or nobody has connected, is an empty poll.
  if (!ReadFile(pipe_, into.data(), static_cast<DWORD>(into.size()), &read, nullptr)) return 0;
  return read;
}

void PipeTransport::writeReply(std::span<const std::uint8_t> bytes) {
  if (pipe_ == nullptr) return;
  DWORD written = 0;
  WriteFile(pipe_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

void PipeTransport::writeIdleNotice(std::span<const std::uint8_t> bytes) {
  if (pipe_ == nullptr) return;
  DWORD written = 0;
  WriteIdleNotice(pipe_, bytes.data(), static_cast<DWORD>(bytes.size()), &written);
}

// False until a client has connected, so a program not yet connected is never taken as gone.
bool PipeTransport::peerGone() { return pipe_ != nullptr && connected_ && PipePeerGone(pipe_); }

void PipeTransport::pause(unsigned milliseconds) { Sleep(milliseconds); }
