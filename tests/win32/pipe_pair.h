// A connected server and client end in a private pipe folder.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "common/pipe_message.h"
#include "platform/win32/pipe.h"
#include "tests/support/pipe_calls.h"
#include "tests/support/scoped_pipe_folder.h"

// Test-name suffix of a table row from its description ("group may read" -> "group_may_read").
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (const char* c = info.param.what; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

class PipePair : public ::testing::Test {
 protected:
  void SetUp() override {
    server = CreatePipeServer();
    ASSERT_NE(server, INVALID_HANDLE_VALUE) << GetLastError();
    client = OpenPipeClient(kExchangePipeName, 2000);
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
