// The device-memory writes that the program's download messages ask for, decoded and
// checked against the bytes that actually arrived.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/device_paging.h"

// Where the data starts in each kind of write message.
namespace LiveWriteOffset {
inline constexpr std::size_t ControlData = 6;
inline constexpr std::size_t WindowOffset = 6;
inline constexpr std::size_t WindowData = 7;
inline constexpr std::size_t MemoryAddress = 6;  // 16-bit, high byte first
inline constexpr std::size_t MemoryData = 10;
}  // namespace LiveWriteOffset

struct LiveWrite {
  std::uint32_t address = 0;
  std::span<const std::uint8_t> data;
  bool confirm = false;  // the second call that follows a control or memory write
};

// A decoded write, or why it is refused.
struct DecodedLiveWrite {
  std::optional<LiveWrite> write;
  std::string refusal;  // for the trace, when there is no write
};

// Each refuses a message too short for its fields, a length in bytes 2-3 that
// asks for more data than the message brought, and bytes beyond the target area.
DecodedLiveWrite DecodeWriteControl(std::span<const std::uint8_t> received);
DecodedLiveWrite DecodeWriteWindow(std::span<const std::uint8_t> received);
DecodedLiveWrite DecodeWriteMemory(std::span<const std::uint8_t> received);
