// The simulated device memory and its paged view of a download.
#include "host/device_memory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Write {
  std::uint32_t address;
  std::vector<std::uint8_t> bytes;
  HRESULT result;
};

TEST(DeviceMemory, ADownloadFillsThePagesItSelects) {
  DeviceMemory memory;
  const Write kWrites[] = {
      {0x0100, {0xAA}, S_OK},                 // no page selected yet: flat only
      {0xF123, {3, 0, 0, 0, 0, 0, 0}, S_OK},  // select page 3
      {0x0100, {1, 2, 3, 4, 5, 6, 7, 8}, S_OK},
      {0x01F8, {9, 9, 9, 9, 9, 9, 9, 9}, S_OK},  // last 8 bytes of the window
      {0x01FC, {7, 7, 7, 7, 7, 7, 7, 7}, S_OK},  // crosses the window's end: flat only
      {0xF123, {0, 0}, S_OK},                    // neither select nor finish
      {0xF123, {0x80, 1, 1, 1, 1, 1, 1}, S_OK},  // select page 0x80
      {0x0110, {0x55}, S_OK},
      {0xF123, {2}, S_OK},             // the finish
      {0xFFFF, {1, 2}, E_INVALIDARG},  // past the end: nothing written
  };
  for (const Write& w : kWrites) {
    EXPECT_EQ(memory.Write(w.address, w.bytes), w.result) << std::hex << w.address;
  }
  EXPECT_EQ(memory.pages[3 * 256 + 0], 1);
  EXPECT_EQ(memory.pages[3 * 256 + 7], 8);
  EXPECT_EQ(memory.pages[3 * 256 + 0xF8], 9);
  EXPECT_EQ(memory.pages[3 * 256 + 0xFC], 9);  // the crossing write did not reach the page
  EXPECT_EQ(memory.pages[0x80 * 256 + 0x10], 0x55);
  EXPECT_EQ(memory.pages[0 * 256], 0xFF);  // the first write found no page
  EXPECT_EQ(memory.selectedPage, 0x80);
  EXPECT_EQ(memory.finish, 2);
  EXPECT_EQ(memory.flat[0x01FC], 7);
  EXPECT_EQ(memory.flat[0xFFFF], 0xFF);
  EXPECT_EQ(memory.flat[0xF123], 2);
}

TEST(DeviceMemory, WritesUpToTheEndOfMemoryAreAccepted) {
  DeviceMemory memory;
  const std::uint8_t last = 0x11;
  EXPECT_EQ(memory.Write(0xFFFF, std::span(&last, 1)), S_OK);
  EXPECT_EQ(memory.flat[0xFFFF], 0x11);
  EXPECT_EQ(memory.Write(0x10000, {}), S_OK);
  EXPECT_EQ(memory.Write(0x10001, {}), E_INVALIDARG);
}
}  // namespace
