// The simulated memory of a device behind the live connection: a flat 64 KiB that
// starts 0xFF, and a paged view of the module pages as a download writes them. A
// write of length 7 at the page control address selects the page by its first
// byte; writes into the window 0x0100..0x01FF then fill that page; a write of
// length 1 at the control address records the finish.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/device_paging.h"
#include "platform/com/hresult.h"

namespace device_memory {
inline constexpr std::size_t kSize = 0x10000;
inline constexpr std::size_t kPageCount = 256;
}  // namespace device_memory

struct DeviceMemory {
  std::vector<std::uint8_t> flat = std::vector<std::uint8_t>(device_memory::kSize, 0xFF);
  // Page p at p * 256; kPageCount pages.
  std::vector<std::uint8_t> pages =
      std::vector<std::uint8_t>(device_memory::kPageCount * DevicePaging::PageSize, 0xFF);
  std::optional<std::uint8_t> selectedPage;
  std::optional<std::uint8_t> finish;

  // E_INVALIDARG for a write past the end of memory, E_POINTER for missing data;
  // nothing is written then.
  HRESULT Write(std::uint32_t address, std::span<const std::uint8_t> data);

  bool operator==(const DeviceMemory&) const = default;
};
