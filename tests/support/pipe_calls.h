// Small helpers for tests that play one end of the pipe by hand.
//
//   HANDLE server = CreatePipeServer();  // the exchange pipe, as the plug-in makes it
//   HANDLE client = OpenPipeClient(kExchangePipeName, 2000);
//   ClientResult sent = ClientWrite(client, MakeMessage(CmdGetBlob, kShortMessageSize, 1));
//   Bytes request = ServerReadMessage(server);         // polls until one message arrives
//   WriteWhenClientReads(server, reply, &written);     // retries until a read takes it
//   ClientResult reply = ClientRead(client, kPipeMessageSize);
//
// Recorded message files (what the peer program writes): each message as a 4-byte
// little-endian length and its bytes, back to back.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/exchange_contract.h"
#include "common/pipe_message.h"
#include "platform/win32/pipe.h"
#include "tests/support/waiting.h"

using Bytes = std::vector<std::uint8_t>;

// A message of `size` bytes: the command code, then a pattern that tells messages apart.
Bytes MakeMessage(std::uint8_t command, std::size_t size, std::uint8_t seed);

// The server end with the plug-in's modes.
HANDLE CreatePipeServer(const char* name = kExchangePipeName);

struct ClientResult {
  BOOL ok = FALSE;
  DWORD error = 0;
  Bytes bytes;  // what a read returned
  DWORD count = 0;
};

ClientResult ClientWrite(HANDLE client, const Bytes& message);
ClientResult ClientRead(HANDLE client, DWORD size);

// Polls the server end the way the plug-in does until one message arrives; empty
// when the client has gone first or nothing came within `patience`.
Bytes ServerReadMessage(HANDLE server, std::chrono::milliseconds patience = kPeerPatience);

// Writes a reply from the server end, trying again (for some seconds) until a client
// read takes it: for tests whose reply must arrive however slowly the client runs.
BOOL WriteWhenClientReads(HANDLE server, const Bytes& reply, DWORD* written);

void AppendRecordedMessage(const std::string& path, const Bytes& message);
std::vector<Bytes> ReadRecordedMessages(const std::string& path);
