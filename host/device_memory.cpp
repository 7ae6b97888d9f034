// Writes into the simulated device memory and its paged view.
#include "host/device_memory.h"

#include <algorithm>

using namespace device_memory;
using namespace DevicePaging;

// Every accepted write lands in flat first. The paged view and the control values are then updated
// from the same bytes.
HRESULT DeviceMemory::Write(std::uint32_t address, std::span<const std::uint8_t> data) {
  if (!data.empty() && !data.data()) return E_POINTER;
  // Compared this way so that address plus size cannot overflow. For example, 32 bytes at 0xFFF0
  // leave only 16 bytes of room and are refused.
  if (address > kSize || data.size() > kSize - address) return E_INVALIDARG;
  std::copy(data.begin(), data.end(), flat.begin() + address);
  if (address == PageControlAddress && data.size() == PageSelectLength) {
    selectedPage = data[0];
  } else if (address == PageControlAddress && data.size() == FinishLength) {
    finish = data[0];
  } else if (selectedPage && address >= WindowAddress &&
             address + data.size() <= WindowAddress + PageSize) {
    std::copy(data.begin(), data.end(),
              pages.begin() + *selectedPage * PageSize + (address - WindowAddress));
  }
  return S_OK;
}
