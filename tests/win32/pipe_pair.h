// A connected server and client end in a private pipe folder, and small helpers for
// playing each side from the test.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "common/pipe_message.h"
#include "platform/win32/pipe.h"
#include "tests/support/scoped_pipe_folder.h"

using Bytes = std::vector<std::uint8_t>;

inline constexpr const char* kPipeName = "\\\\.\\pipe\\piping";

// A message of `size` bytes: the command code, then a pattern that tells messages apart.
inline Bytes MakeMessage(std::uint8_t command, std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  if (size > 0) bytes[PipeOffset::Command] = command;
  return bytes;
}

// Test-name suffix of a table row from its description ("group may read" -> "group_may_read").
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (const char* c = info.param.what; *c != '\0'; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

inline HANDLE CreateServer() {
  return CreateNamedPipeA(kPipeName, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT, 1, 0,
                          0, 0, nullptr);
}

struct ClientResult {
  BOOL ok = FALSE;
  DWORD error = 0;
  Bytes bytes;  // what a read returned; for a write, empty
  DWORD count = 0;
};

inline ClientResult ClientWrite(HANDLE client, const Bytes& message) {
  ClientResult result;
  result.ok = WriteFile(client, message.data(), static_cast<DWORD>(message.size()), &result.count, nullptr);
  result.error = result.ok ? 0 : GetLastError();
  return result;
}

inline ClientResult ClientRead(HANDLE client, DWORD size) {
  ClientResult result;
  result.bytes.resize(size);
  result.ok = ReadFile(client, result.bytes.data(), size, &result.count, nullptr);
  result.error = result.ok ? 0 : GetLastError();
  result.bytes.resize(result.count);
  return result;
}

// Polls the server end the way the plug-in does until one message arrives.
inline Bytes ServerReadMessage(HANDLE server) {
  Bytes buffer(kPipeMessageSize);
  for (;;) {
    DWORD got = 0;
    if (ReadFile(server, buffer.data(), kPipeMessageSize, &got, nullptr)) {
      buffer.resize(got);
      return buffer;
    }
    if (GetLastError() != ERROR_NO_DATA) return {};
    Sleep(1);
  }
}

class PipePair : public ::testing::Test {
protected:
  void SetUp() override {
    server = CreateServer();
    ASSERT_NE(server, INVALID_HANDLE_VALUE) << GetLastError();
    client = OpenPipeClient(kPipeName, 2000);
    ASSERT_NE(client, INVALID_HANDLE_VALUE) << GetLastError();
    ASSERT_TRUE(ConnectNamedPipe(server, nullptr)) << GetLastError();
  }
  void TearDown() override {
    if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
    if (server != INVALID_HANDLE_VALUE) CloseHandle(server);
  }

  ScopedPipeFolder folder;
  HANDLE server = INVALID_HANDLE_VALUE;
  HANDLE client = INVALID_HANDLE_VALUE;
};
