// The exchange server's transport over the server end of the named pipe: it takes
// the program's connection when it comes and never waits on the pipe.
#pragma once

#include "platform/win32/win_types.h"
#include "vantor/exchange_transport.h"

class PipeTransport final : public ExchangeTransport {
 public:
  PipeTransport() = default;
  PipeTransport(const PipeTransport&) = delete;
  PipeTransport& operator=(const PipeTransport&) = delete;
  ~PipeTransport() { close(); }

  // Creates the server end; false when it cannot be had.
  bool create();
  // Closes the pipe; a second call finds it closed.
  void close();

  std::size_t readMessage(std::span<std::uint8_t> into) override;
  void writeReply(std::span<const std::uint8_t> bytes) override;
  void writeIdleNotice(std::span<const std::uint8_t> bytes) override;
  bool peerGone() override;
  void pause(unsigned milliseconds) override;

 private:
  HANDLE pipe_ = nullptr;
  bool connected_ = false;
};
