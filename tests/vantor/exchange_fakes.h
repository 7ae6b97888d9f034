// Test doubles for the exchange server: a transport fed from a queue and a device
// that records every call as a line of text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vantor/device_access.h"
#include "vantor/exchange_transport.h"
#include "vantor/trace_log.h"

using Bytes = std::vector<std::uint8_t>;

// Each readMessage takes one queued message and copies it into the caller's span, which must be at
// least as large as the message. An empty queue returns 0, which the server treats as an empty
// poll.
class FakeTransport final : public ExchangeTransport {
 public:
  struct Written {
    // True for writes made through writeIdleNotice, so tests can separate idle notices from
    // replies.
    bool idle;
    Bytes bytes;
  };

  std::size_t readMessage(std::span<std::uint8_t> into) override {
    if (incoming.empty()) return 0;
    const Bytes message = incoming.front();
    incoming.pop_front();
    std::copy(message.begin(), message.end(), into.begin());
    return message.size();
  }
  void writeReply(std::span<const std::uint8_t> bytes) override {
    // The hook runs before the reply is recorded, so it sees the state at the moment the reply
    // goes out, such as how many pauses were made or how much of the dump file exists.
    if (onReply) onReply();
    written.push_back({false, Bytes(bytes.begin(), bytes.end())});
  }
  void writeIdleNotice(std::span<const std::uint8_t> bytes) override {
    written.push_back({true, Bytes(bytes.begin(), bytes.end())});
  }
  // Reports the peer as gone only once the queue is drained, so messages queued before the close
  // are still read.
  bool peerGone() override { return gone && incoming.empty(); }
  // Records the requested length instead of sleeping, so tests can check how many pauses came
  // before each reply and how long each was.
  void pause(unsigned milliseconds) override { pauses.push_back(milliseconds); }

  std::deque<Bytes> incoming;
  std::vector<Written> written;
  std::function<void()> onReply;  // called before each reply is taken
  std::vector<unsigned> pauses;
  bool gone = false;
};

class FakeTrace final : public TraceLog {
 public:
  bool levelEnabled(int) override { return enabled; }
  void write(int level, const char* text) override {
    // Lines look like "2: ...", which lets tests match the level and the text by prefix.
    lines.push_back(std::to_string(level) + ": " + text);
  }
  bool enabled = true;
  std::vector<std::string> lines;
};

// Every override first appends a line of text to calls. The reads fill in fixed sample values; the
// writes record only their size, except the blob and list B, whose bytes are also kept.
class FakeDevice final : public DeviceAccess {
 public:
  void ReadExtDataBlob(std::span<std::uint8_t> blob) override {
    calls.push_back("ReadExtDataBlob");
    std::fill(blob.begin(), blob.end(), blobByte);
  }
  std::uint32_t ReadListA(std::span<std::uint8_t> records) override {
    calls.push_back("ReadListA");
    // The size of 25 keeps "1 Enable" and its NUL inside record 0.
    std::snprintf(reinterpret_cast<char*>(records.data()), 25, "%s", "1 Enable");
    return listACount;
  }
  void ReadListB(std::span<std::uint8_t> records) override {
    calls.push_back("ReadListB");
    // Offset 25 is the start of record 1, so "5-Switch" is the loaded text of object 1 and record
    // 0 stays as the caller left it.
    std::snprintf(reinterpret_cast<char*>(records.data() + 25), 25, "%s", "5-Switch");
  }
  int ReadAssociationTable(std::span<std::uint8_t> table) override {
    calls.push_back("ReadAssociationTable");
    // A single four-byte association entry at the start; the rest of the table is left untouched.
    table[0] = 1;
    table[1] = 0;
    table[2] = 0x01;
    table[3] = 0x09;
    return 0;
  }
  void ReadFlagTable(std::span<std::uint8_t> flags) override {
    calls.push_back("ReadFlagTable");
    // Only object 1 gets flags (0x96). The other entries keep whatever the caller's span held.
    flags[1] = 0x96;
  }
  void WriteUsedTable(std::span<const std::uint8_t> used) override {
    calls.push_back("WriteUsedTable " + std::to_string(used.size()));
  }
  void WriteListB(std::span<const std::uint8_t> records,
                  std::span<const std::uint8_t> loaded) override {
    calls.push_back("WriteListB " + std::to_string(records.size()));
    // Both the edited records and the list as first loaded are kept, so a test can compare what
    // the server hands over for each.
    writtenListB.assign(records.begin(), records.end());
    loadedListB.assign(loaded.begin(), loaded.end());
  }
  void WriteFlagTable(std::span<const std::uint8_t> flags) override {
    calls.push_back("WriteFlagTable " + std::to_string(flags.size()));
  }
  int WriteAssociationTable(std::span<const std::uint8_t> table) override {
    calls.push_back("WriteAssociationTable " + std::to_string(table.size()));
    return 0;
  }
  void WriteExtDataBlob(std::span<const std::uint8_t> blob) override {
    calls.push_back("WriteExtDataBlob " + std::to_string(blob.size()));
    writtenBlob.assign(blob.begin(), blob.end());
  }
  void ShowObject(std::uint8_t item) override {
    calls.push_back("ShowObject " + std::to_string(item));
  }
  void HideObject(std::uint8_t item) override {
    calls.push_back("HideObject " + std::to_string(item));
  }
  void GetListAValue(std::uint8_t size, std::span<std::uint8_t> p) override {
    calls.push_back("GetListAValue " + std::to_string(size) + " " + std::to_string(p[0]));
    // In the server's reply these two bytes appear at bytes 8 and 9.
    p[2] = 0x12;
    p[3] = 0x34;
  }
  void SetListAValue(std::span<const std::uint8_t> p) override {
    calls.push_back("SetListAValue " + std::to_string(p[0]) + " " +
                    std::to_string(p[2] * 256 + p[3]));
  }
  void GetListAText(std::uint32_t item, std::span<char> text) override {
    calls.push_back("GetListAText " + std::to_string(item));
    std::snprintf(text.data(), text.size(), "%s", "Enable");
  }
  void GetListBText(std::uint32_t item, std::span<char> text) override {
    calls.push_back("GetListBText " + std::to_string(item));
    std::snprintf(text.data(), text.size(), "%s", "5-Switch");
  }
  void SetListAText(std::uint32_t item, std::string_view text) override {
    calls.push_back("SetListAText " + std::to_string(item) + " " + std::string(text));
  }
  void SetListBText(std::uint32_t item, std::string_view text) override {
    calls.push_back("SetListBText " + std::to_string(item) + " " + std::string(text));
  }
  std::uint8_t GetObjectFlags(std::uint32_t item) override {
    calls.push_back("GetObjectFlags " + std::to_string(item));
    // The call is logged before throwing, so a test can see that the attempt was made and how the
    // failure was handled.
    if (failItemCalls) throw std::runtime_error("item unreachable");
    return 0x96;
  }
  void SetObjectFlags(std::uint32_t item, std::uint8_t octet) override {
    calls.push_back("SetObjectFlags " + std::to_string(item) + " " + std::to_string(octet));
  }
  void SetObjectLength(std::uint32_t item, std::uint8_t value) override {
    calls.push_back("SetObjectLength " + std::to_string(item) + " " + std::to_string(value));
  }
  int OpenLiveConnection() override {
    calls.push_back("OpenLiveConnection");
    return openResult;
  }
  void CloseLiveConnection() override { calls.push_back("CloseLiveConnection"); }
  bool WriteLive(const LiveWrite& write) override {
    char line[64];
    // The address is printed as four hex digits, then the data size, then " confirm" if set. For
    // example: "WriteLive 8000 4 confirm".
    std::snprintf(line, sizeof line, "WriteLive %04X %zu%s", write.address, write.data.size(),
                  write.confirm ? " confirm" : "");
    calls.push_back(line);
    // Setting connected to false makes every live write fail; the test then expects no echo to be
    // sent.
    return connected;
  }
  int ReadPhysicalAddress(std::uint16_t& address) override {
    calls.push_back("ReadPhysicalAddress");
    address = physicalAddress;
    return 0;
  }

  std::vector<std::string> calls;
  // The sample values the tests look for: every blob byte 0x42, a list-A count of 7, and the
  // individual address 0x1105.
  std::uint8_t blobByte = 0x42;
  std::uint32_t listACount = 7;
  int openResult = 0;
  bool connected = true;
  bool failItemCalls = false;
  std::uint16_t physicalAddress = 0x1105;
  Bytes writtenBlob;
  Bytes writtenListB;
  Bytes loadedListB;
};
