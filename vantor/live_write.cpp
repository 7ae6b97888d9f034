// Decoding of the download's write messages.
#include "vantor/live_write.h"

#include "common/pipe_message.h"

namespace {

constexpr std::uint32_t kAddressSpace = 0x10000;

// The data of `length` bytes at `offset`, when the message brought all of them.
std::optional<std::span<const std::uint8_t>> DataOf(std::span<const std::uint8_t> received,
                                                    std::size_t offset) {
  if (received.size() < offset || received.size() < PipeOffset::Count + 2) return std::nullopt;
  const std::size_t length = received[PipeOffset::Count] | (received[PipeOffset::Count + 1] << 8);
  if (length > received.size() - offset) return std::nullopt;
  return received.subspan(offset, length);
}

std::optional<LiveWrite> Within(std::uint32_t address,
                                std::optional<std::span<const std::uint8_t>> data,
                                std::uint32_t areaEnd, bool confirm) {
  if (!data || address + data->size() > areaEnd) return std::nullopt;
  return LiveWrite{address, *data, confirm};
}

}  // namespace

std::optional<LiveWrite> DecodeWriteControl(std::span<const std::uint8_t> received) {
  return Within(DevicePaging::PageControlAddress, DataOf(received, LiveWriteOffset::ControlData),
                kAddressSpace, true);
}

std::optional<LiveWrite> DecodeWriteWindow(std::span<const std::uint8_t> received) {
  if (received.size() <= LiveWriteOffset::WindowOffset) return std::nullopt;
  return Within(DevicePaging::WindowAddress + received[LiveWriteOffset::WindowOffset],
                DataOf(received, LiveWriteOffset::WindowData),
                DevicePaging::WindowAddress + DevicePaging::PageSize, false);
}

std::optional<LiveWrite> DecodeWriteMemory(std::span<const std::uint8_t> received) {
  if (received.size() < LiveWriteOffset::MemoryAddress + 2) return std::nullopt;
  const std::uint32_t address = (received[LiveWriteOffset::MemoryAddress] << 8) |
                                received[LiveWriteOffset::MemoryAddress + 1];
  return Within(address, DataOf(received, LiveWriteOffset::MemoryData), kAddressSpace, true);
}
