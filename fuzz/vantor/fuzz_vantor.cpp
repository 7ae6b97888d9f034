// Feeds arbitrary messages to the exchange server: the input is cut into messages by
// a two-byte length before each, with empty polls in between, and the run ends with
// the end command so that the write-back of whatever was stored runs too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "common/pipe_message.h"
#include "vantor/exchange_server.h"

namespace {

class QueueTransport final : public ExchangeTransport {
 public:
  std::size_t readMessage(std::span<std::uint8_t> into) override {
    if (messages.empty()) return 0;
    const auto message = std::move(messages.front());
    messages.pop_front();
    const std::size_t size = std::min(message.size(), into.size());  // a read takes one buffer
    std::copy_n(message.begin(), size, into.begin());
    return size;
  }
  void writeReply(std::span<const std::uint8_t>) override {}
  void writeIdleNotice(std::span<const std::uint8_t>) override {}
  bool peerGone() override { return false; }
  void pause(unsigned) override {}
  std::deque<std::vector<std::uint8_t>> messages;
};

// A project whose items answer plainly; the server's bounds are what is under test.
class PlainDevice final : public DeviceAccess {
 public:
  void ReadExtDataBlob(std::span<std::uint8_t>) override {}
  std::uint32_t ReadListA(std::span<std::uint8_t>) override { return 600; }
  void ReadListB(std::span<std::uint8_t>) override {}
  int ReadAssociationTable(std::span<std::uint8_t>) override { return 0; }
  void ReadFlagTable(std::span<std::uint8_t>) override {}
  void WriteUsedTable(std::span<const std::uint8_t>) override {}
  void WriteListB(std::span<const std::uint8_t>, std::span<const std::uint8_t>) override {}
  void WriteFlagTable(std::span<const std::uint8_t>) override {}
  int WriteAssociationTable(std::span<const std::uint8_t>) override { return 0; }
  void WriteExtDataBlob(std::span<const std::uint8_t>) override {}
  void ShowObject(std::uint8_t) override {}
  void HideObject(std::uint8_t) override {}
  void GetListAValue(std::uint8_t, std::span<std::uint8_t> p) override { p[2] = p[3] = 1; }
  void SetListAValue(std::span<const std::uint8_t>) override {}
  void GetListAText(std::uint32_t, std::span<char> text) override { text.back() = '\0'; }
  void GetListBText(std::uint32_t, std::span<char> text) override { text.back() = '\0'; }
  void SetListAText(std::uint32_t, std::string_view) override {}
  void SetListBText(std::uint32_t, std::string_view) override {}
  std::uint8_t GetObjectFlags(std::uint32_t) override { return 0; }
  void SetObjectFlags(std::uint32_t, std::uint8_t) override {}
  void SetObjectLength(std::uint32_t, std::uint8_t) override {}
  int OpenLiveConnection() override { return 0; }
  void CloseLiveConnection() override {}
  bool WriteLive(const LiveWrite& write) override {
    volatile std::uint8_t sink = 0;
    for (std::uint8_t b : write.data) sink = sink ^ b;  // touches every byte it was given
    return true;
  }
  int ReadPhysicalAddress(std::uint16_t& address) override {
    address = 0x1105;
    return 0;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QueueTransport transport;
  PlainDevice device;
  ExchangeServer server(transport, device, nullptr, {});
  server.loadBlocks();
  std::size_t at = 0;
  while (at + 2 <= size && server.state() == ExchangeServer::State::Serving) {
    std::size_t length = data[at] | (data[at + 1] << 8);
    at += 2;
    length = std::min(length, size - at);
    if (length > 0 && data[at] >= CmdDumpBlocks && data[at] <= CmdReloadAndDump) {
      at += length;  // the dump commands write a file; the fuzzer stays off the disk
      continue;
    }
    if (length == 0) {
      server.poll();
      continue;
    }
    transport.messages.emplace_back(data + at, data + at + length);
    at += length;
    server.poll();
  }
  transport.messages.push_back({CmdEndExchange});
  server.poll();
  return 0;
}
