// The program's end of the pipe: one exchange is a short pause, one write of the
// request, and, for commands that have one, one read of the reply into the same
// message. Failed reads and writes are reported in one place, to the window's
// log and to stderr.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "common/pipe_message.h"
#include "ostrel/project/message_log.h"
#include "platform/win32/win_types.h"

namespace project {

inline constexpr DWORD kWritePauseMs = 1;
inline constexpr DWORD kListReadPauseMs = 50;

// The calls an exchange makes on the pipe.
class PipeIo {
 public:
  virtual void Pause(DWORD milliseconds) = 0;
  // Bytes written; fewer than `size` when the write failed.
  virtual std::size_t Write(HANDLE pipe, const std::uint8_t* data, std::size_t size) = 0;
  // Bytes read (one message of the other side, cut to `size`); 0 when the read failed.
  virtual std::size_t Read(HANDLE pipe, std::uint8_t* data, std::size_t size) = 0;

 protected:
  ~PipeIo() = default;
};

struct PipeLink {
  PipeIo& io;
  HANDLE handle = INVALID_HANDLE_VALUE;
  MessageLog* log = nullptr;  // Memo1, once the window exists

  // Pauses, then writes the first `size` bytes of `message`. False (reported)
  // when not every byte went out.
  bool Write(const PipeMessage& message, std::size_t size, DWORD pauseMs = kWritePauseMs);
  // Reads one reply of at most `size` bytes into `message`; returns its length.
  std::size_t Read(PipeMessage& message, std::size_t size);
  // Writes the request as its command's size and reads the reply the program
  // reads for it (none for stores); returns the reply's length.
  std::size_t Exchange(PipeMessage& message, DWORD pauseMs = kWritePauseMs);
  // Sends `block` at the payload of a whole message of `command` (the stores).
  bool SendBlock(PipeCommand command, std::span<const std::uint8_t> block);
  // Whether a reply of `length` bytes holds a whole block of `blockSize` bytes at
  // the payload; reports "<what> reading error" when it does not.
  bool ReplyHoldsBlock(std::size_t length, std::size_t blockSize, std::string_view what);

  void Report(std::string_view logLine, std::string_view detail);
};

}  // namespace project
