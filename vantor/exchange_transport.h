// What the exchange server needs of the pipe: one non-blocking read per poll, replies,
// idle notices that never wait, and whether the program's end has gone away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class ExchangeTransport {
 public:
  // Reads one message into `into`; returns its size, 0 when nothing was there.
  virtual std::size_t readMessage(std::span<std::uint8_t> into) = 0;
  virtual void writeReply(std::span<const std::uint8_t> bytes) = 0;
  virtual void writeIdleNotice(std::span<const std::uint8_t> bytes) = 0;
  // True once the program's end has closed and nothing is left to read.
  virtual bool peerGone() = 0;
  // The pause before a reply that gives the program time to have its read pending.
  virtual void pause(unsigned milliseconds) = 0;

 protected:
  ~ExchangeTransport() = default;
};
