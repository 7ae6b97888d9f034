// Writes into the simulated device memory and its paged view.
#include "host/device_memory.h"

#include <algorithm>

using namespace device_memory;

HRESULT DeviceMemory::Write(std::uint32_t address, std::span<const std::uint8_t> data) {
  if (!data.empty() && !data.data()) return E_POINTER;
  if (address > kSize || data.size() > kSize - address) return E_INVALIDARG;
  std::copy(data.begin(), data.end(), flat.begin() + address);
  if (address == kPageControl && data.size() == kPageSelectLength) {
    selectedPage = data[0];
  } else if (address == kPageControl && data.size() == kFinishLength) {
    finish = data[0];
  } else if (selectedPage && address >= kWindowStart &&
             address + data.size() <= kWindowStart + kPageSize) {
    std::copy(data.begin(), data.end(),
              pages.begin() + *selectedPage * kPageSize + (address - kWindowStart));
  }
  return S_OK;
}
