// Hand-played pipe ends for tests.
#include "tests/support/pipe_calls.h"

#include <fstream>
#include <iterator>

// Byte i is seed + i * 7, then the command offset is overwritten with the code; a size of 0 gives
// an empty message with no command.
Bytes MakeMessage(std::uint8_t command, std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  if (size > 0) bytes[PipeOffset::Command] = command;
  return bytes;
}

// PIPE_NOWAIT makes reads, writes and ConnectNamedPipe return at once; there is one instance, with
// zero buffer sizes and the default timeout.
HANDLE CreatePipeServer(const char* name) {
  return CreateNamedPipeA(name, PIPE_ACCESS_DUPLEX,
                          PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT, 1, 0, 0, 0, nullptr);
}

// The error is taken only when the write fails, since GetLastError after a success says nothing.
ClientResult ClientWrite(HANDLE client, const Bytes& message) {
  ClientResult result;
  result.ok =
      WriteFile(client, message.data(), static_cast<DWORD>(message.size()), &result.count, nullptr);
  result.error = result.ok ? 0 : GetLastError();
  return result;
}

ClientResult ClientRead(HANDLE client, DWORD size) {
  ClientResult result;
  result.bytes.resize(size);
  result.ok = ReadFile(client, result.bytes.data(), size, &result.count, nullptr);
  result.error = result.ok ? 0 : GetLastError();
  // Shrinks the buffer to the count, so bytes holds only what was read.
  result.bytes.resize(result.count);
  return result;
}

// The buffer holds one full message; WaitUntil calls the lambda until it returns true or
// `patience` runs out.
Bytes ServerReadMessage(HANDLE server, std::chrono::milliseconds patience) {
  Bytes buffer(kPipeMessageSize);
  bool read = false;
  WaitUntil(
      [&] {
        DWORD got = 0;
        if (ReadFile(server, buffer.data(), kPipeMessageSize, &got, nullptr)) {
          buffer.resize(got);
          read = true;
          return true;
        }
        const DWORD error = GetLastError();
        // A non-blocking server with no client connected reports ERROR_PIPE_LISTENING;
        // ConnectNamedPipe then takes a client that has arrived, and the next poll reads from it.
        if (error == ERROR_PIPE_LISTENING) ConnectNamedPipe(server, nullptr);
        return error != ERROR_NO_DATA && error != ERROR_PIPE_LISTENING;  // the client has gone
      },
      patience);
  // Empty both when time ran out and when the poll ended on another error.
  return read ? buffer : Bytes{};
}

BOOL WriteWhenClientReads(HANDLE server, const Bytes& reply, DWORD* written) {
  // Each attempt waits up to the transport's reply wait; a client that writes instead
  // of reading fails them all at once.
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (WriteFile(server, reply.data(), static_cast<DWORD>(reply.size()), written, nullptr))
      return TRUE;
    // ERROR_NO_DATA is the only error retried; any other one fails at once.
    if (GetLastError() != ERROR_NO_DATA) return FALSE;
  }
  return FALSE;
}

void AppendRecordedMessage(const std::string& path, const Bytes& message) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  // The length goes out as 4 bytes, low byte first: 300 is written as 2C 01 00 00; sizes of 2^32
  // or more keep only their low 32 bits.
  auto size = static_cast<std::uint32_t>(message.size());
  const char length[4] = {static_cast<char>(size), static_cast<char>(size >> 8),
                          static_cast<char>(size >> 16), static_cast<char>(size >> 24)};
  out.write(length, sizeof length);
  out.write(reinterpret_cast<const char*>(message.data()),
            static_cast<std::streamsize>(message.size()));
}

// Undoes AppendRecordedMessage; fewer than 4 bytes left at the end stops the loop as well.
std::vector<Bytes> ReadRecordedMessages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  Bytes all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<Bytes> messages;
  std::size_t at = 0;
  while (at + 4 <= all.size()) {
    std::size_t size =
        all[at] | (all[at + 1] << 8) | (all[at + 2] << 16) | (std::size_t{all[at + 3]} << 24);
    at += 4;
    if (size > all.size() - at) break;  // a cut record: the writer died mid-way
    messages.emplace_back(all.begin() + at, all.begin() + at + size);
    at += size;
  }
  return messages;
}
