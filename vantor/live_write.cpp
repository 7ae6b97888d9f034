// Decoding of the download's write messages.
#include "vantor/live_write.h"

#include <cstdio>

#include "common/pipe_message.h"

namespace {

// One past the highest 16-bit address: 16 bytes at 0xFFF0 pass, 17 are refused.
constexpr std::uint32_t kAddressSpace = 0x10000;

// The text is cut short at 96 bytes rather than overrunning, and the write is left empty.
DecodedLiveWrite Refused(const char* format, auto... values) {
  char text[96];
  std::snprintf(text, sizeof text, format, values...);
  return {std::nullopt, text};
}

// The write of the data of the length in bytes 2-3 at `offset` to `address`,
// when the message brought all of it and it ends within the area.
DecodedLiveWrite Within(std::span<const std::uint8_t> received, std::size_t offset,
                        std::uint32_t address, std::uint32_t areaEnd, bool confirm) {
  // Checking the size against the offset first keeps the subtraction below from wrapping when the
  // data would start past the message's end.
  if (received.size() < offset || received.size() < PipeOffset::Count + 2)
    return Refused("message of %zu bytes too short", received.size());
  // Low byte first: bytes 0x10 and 0x01 give 0x0110, 272 bytes.
  const std::size_t length = received[PipeOffset::Count] | (received[PipeOffset::Count + 1] << 8);
  if (length > received.size() - offset)
    return Refused("length %zu does not fit %zu bytes", length, received.size());
  // The sum is taken in 32 bits, so 0x20 bytes at 0xFFF0 give 0x10010 and are refused instead of
  // wrapping.
  if (address + length > areaEnd)
    return Refused("%zu bytes at 0x%04X pass the end of the area at 0x%04X", length,
                   static_cast<unsigned>(address), static_cast<unsigned>(areaEnd));
  // The data views the received bytes, so the write is usable only while that buffer is unchanged.
  return {LiveWrite{address, received.subspan(offset, length), confirm}, {}};
}

}  // namespace

DecodedLiveWrite DecodeWriteControl(std::span<const std::uint8_t> received) {
  return Within(received, LiveWriteOffset::ControlData, DevicePaging::PageControlAddress,
                kAddressSpace, true);
}

DecodedLiveWrite DecodeWriteWindow(std::span<const std::uint8_t> received) {
  if (received.size() <= LiveWriteOffset::WindowOffset)
    return Refused("message of %zu bytes too short", received.size());
  return Within(received, LiveWriteOffset::WindowData,
                DevicePaging::WindowAddress + received[LiveWriteOffset::WindowOffset],
                DevicePaging::WindowAddress + DevicePaging::PageSize, false);
}

DecodedLiveWrite DecodeWriteMemory(std::span<const std::uint8_t> received) {
  // High byte first, unlike the length: 0x12 then 0x34 give address 0x1234.
  if (received.size() < LiveWriteOffset::MemoryAddress + 2)
    return Refused("message of %zu bytes too short", received.size());
  const std::uint32_t address = (received[LiveWriteOffset::MemoryAddress] << 8) |
                                received[LiveWriteOffset::MemoryAddress + 1];
  return Within(received, LiveWriteOffset::MemoryData, address, kAddressSpace, true);
}
