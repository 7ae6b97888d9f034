// Exchanges on the program's end of the pipe, with the one place that reports
// failed reads and writes.
#include "ostrel/project/pipe_link.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace project {

// The pause comes before the write. A short write is reported by the command's name, or by its
// number (for example "command 7") when the table gives no name.
bool PipeLink::Write(const PipeMessage& message, std::size_t size, DWORD pauseMs) {
  io.Pause(pauseMs);
  const std::size_t written = io.Write(handle, message.data(), size);
  if (written == size) return true;
  const PipeCommandInfo& info = DescribePipeCommand(message.command());
  const std::string name = info.name ? info.name : "command " + std::to_string(message.command());
  Report("Sending " + name + " failed",
         "wrote " + std::to_string(written) + " of " + std::to_string(size) + " bytes");
  return false;
}

std::size_t PipeLink::Read(PipeMessage& message, std::size_t size) {
  // Read failures are not reported here; callers check the returned length, for example with
  // ReplyHoldsBlock.
  return io.Read(handle, message.data(), size);
}

std::size_t PipeLink::Exchange(PipeMessage& message, DWORD pauseMs) {
  const PipeCommandInfo& info = DescribePipeCommand(message.command());
  // Both sizes come from the command's table entry. A failed write, or a command the program reads
  // nothing for, returns 0 without reading.
  const bool written = Write(message, info.requestSize, pauseMs);
  if (!written || info.programReadSize == 0) return 0;
  return Read(message, info.programReadSize);
}

bool PipeLink::SendBlock(PipeCommand command, std::span<const std::uint8_t> block) {
  PipeMessage message(command);
  // The block must fit in the payload. The full message size is written whatever the block's
  // length.
  std::copy(block.begin(), block.end(), message.payload().begin());
  return Write(message, kPipeMessageSize);
}

bool PipeLink::ReplyHoldsBlock(std::size_t length, std::size_t blockSize, std::string_view what) {
  const std::size_t needed = PipeOffset::Payload + blockSize;
  if (length >= needed) return true;
  Report(std::string(what) + " reading error",
         "got " + std::to_string(length) + " of " + std::to_string(needed) + " bytes");
  return false;
}

void PipeLink::Report(std::string_view logLine, std::string_view detail) {
  if (log) log->AppendLog(logLine);
  // The log line reaches the window's log only once one is attached; stderr always gets it, with
  // the detail in parentheses.
  std::fprintf(stderr, "ostrel: %.*s (%.*s)\n", static_cast<int>(logLine.size()), logLine.data(),
               static_cast<int>(detail.size()), detail.data());
}

}  // namespace project
