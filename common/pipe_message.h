// The frame both deliverables exchange over the pipe: a fixed 65,006-byte buffer whose
// first byte is a PipeCommand. Every sender writes the first 13, 30, 50 or all bytes
// of it, as the command's size says; one place holds those sizes for both sides.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "common/exchange_contract.h"

enum PipeCommand : std::uint8_t {
  CmdWriteControl = 0,
  CmdReply = 1,
  CmdOpenConnection = 2,
  CmdCloseConnection = 3,
  CmdHideObject = 4,
  CmdShowObject = 5,
  CmdStoreBlob = 6,
  CmdGetBlob = 7,
  CmdEndExchange = 8,
  CmdGetListAValue = 9,
  CmdSetListAValue = 10,
  CmdIdle = 11,
  CmdGetListAText = 12,
  CmdSetListAText = 13,
  CmdGetListBText = 14,
  CmdSetListBText = 15,
  CmdSetObjectLength = 17,
  CmdGetListA = 18,
  CmdNoOp19 = 19,
  CmdGetListB = 20,
  CmdStoreListB = 21,
  CmdNoOp22 = 22,
  CmdStoreUsedTable = 23,
  CmdGetFlagTable = 24,
  CmdStoreFlagTable = 25,
  CmdGetObjectFlags = 26,
  CmdSetObjectFlags = 27,
  CmdGetAssociations = 28,
  CmdStoreAssociations = 29,
  CmdWriteMemory = 30,
  CmdGetPhysicalAddress = 31,
  CmdWriteWindow = 32,
  CmdDumpBlocks = 40,
  CmdReloadAndDump = 41,
};

inline constexpr std::uint8_t kLastPipeCommand = CmdReloadAndDump;

// Sizes of what crosses the pipe.
inline constexpr std::size_t kPipeMessageSize = 65006;
inline constexpr std::size_t kShortMessageSize = 30;   // requests and short replies
inline constexpr std::size_t kWindowMessageSize = 50;  // live-connection writes
inline constexpr std::size_t kEchoSize = 13;           // echo of a live-connection write

// Fields of a PipeMessage.
namespace PipeOffset {
inline constexpr std::size_t Command = 0;
inline constexpr std::size_t Count = 2;      // 16-bit little-endian count or length
inline constexpr std::size_t Argument = 4;   // object index, result byte
inline constexpr std::size_t Argument2 = 5;  // flags octet of a flag write
inline constexpr std::size_t Payload = 6;
inline constexpr std::size_t ItemIndex = 6;  // 16-bit little-endian list item
inline constexpr std::size_t ItemData = 8;   // text or value of a list item
}  // namespace PipeOffset

// Payload sizes of the data blocks (all carried at PipeOffset::Payload).
namespace PayloadSize {
inline constexpr std::size_t DeviceBlob = kDeviceBlobSize;
inline constexpr std::size_t EtsObjectList = kListEntryCount * kListEntrySize;
inline constexpr std::size_t AssociationTable = kAssociationCount * kAssociationEntrySize;
inline constexpr std::size_t ObjectFlagTable = 256;
inline constexpr std::size_t ObjectUsedTable = 256;
inline constexpr std::size_t PhysicalAddress = 2;
inline constexpr std::size_t ImagePage = 256;
}  // namespace PayloadSize

// What the protocol says of one command code. Sizes are bytes written; 0 means the
// message is not sent (request) or not answered (reply, program read).
struct PipeCommandInfo {
  std::uint8_t code;
  const char* name;             // nullptr for codes without a name
  std::size_t requestSize;      // as the program writes it in a normal run
  std::size_t replySize;        // what the plug-in writes back (per message)
  std::size_t programReadSize;  // what the program asks for after the request
};

// The entry of a code 0..255; codes without an action have a row with zero sizes.
const PipeCommandInfo& DescribePipeCommand(std::uint8_t code);

// A zero-filled message buffer. Zero is what the receiver sees in every byte the
// sender did not set (a stale buffer would leak the previous exchange).
class PipeMessage {
 public:
  // make_unique value-initialises the array: every byte is zero already.
  PipeMessage() : bytes_(std::make_unique<Bytes>()) {}
  explicit PipeMessage(PipeCommand command) : PipeMessage() { setCommand(command); }
  PipeMessage(const PipeMessage& other) : bytes_(std::make_unique<Bytes>(*other.bytes_)) {}
  PipeMessage& operator=(const PipeMessage& other) {
    *bytes_ = *other.bytes_;
    return *this;
  }
  PipeMessage(PipeMessage&&) noexcept = default;
  PipeMessage& operator=(PipeMessage&&) noexcept = default;

  // Back to all zero, for a buffer that is reused for the next message.
  void clear() { bytes_->fill(0); }

  std::uint8_t command() const { return (*bytes_)[PipeOffset::Command]; }
  void setCommand(std::uint8_t command) { (*bytes_)[PipeOffset::Command] = command; }

  std::uint16_t count() const { return readLe16(PipeOffset::Count); }
  void setCount(std::uint16_t value) { writeLe16(PipeOffset::Count, value); }

  std::uint8_t argument() const { return (*bytes_)[PipeOffset::Argument]; }
  void setArgument(std::uint8_t value) { (*bytes_)[PipeOffset::Argument] = value; }
  std::uint8_t argument2() const { return (*bytes_)[PipeOffset::Argument2]; }
  void setArgument2(std::uint8_t value) { (*bytes_)[PipeOffset::Argument2] = value; }

  std::uint16_t itemIndex() const { return readLe16(PipeOffset::ItemIndex); }
  void setItemIndex(std::uint16_t value) { writeLe16(PipeOffset::ItemIndex, value); }

  std::uint16_t readLe16(std::size_t offset) const {
    return static_cast<std::uint16_t>((*bytes_)[offset] | ((*bytes_)[offset + 1] << 8));
  }
  void writeLe16(std::size_t offset, std::uint16_t value) {
    (*bytes_)[offset] = static_cast<std::uint8_t>(value & 0xFF);
    (*bytes_)[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  }

  std::span<std::uint8_t> payload() { return bytes().subspan(PipeOffset::Payload); }
  std::span<const std::uint8_t> payload() const { return bytes().subspan(PipeOffset::Payload); }

  std::span<std::uint8_t> bytes() { return {bytes_->data(), kPipeMessageSize}; }
  std::span<const std::uint8_t> bytes() const { return {bytes_->data(), kPipeMessageSize}; }
  std::uint8_t* data() { return bytes_->data(); }
  const std::uint8_t* data() const { return bytes_->data(); }
  std::uint8_t& operator[](std::size_t offset) { return (*bytes_)[offset]; }
  std::uint8_t operator[](std::size_t offset) const { return (*bytes_)[offset]; }

 private:
  using Bytes = std::array<std::uint8_t, kPipeMessageSize>;
  std::unique_ptr<Bytes> bytes_;
};
