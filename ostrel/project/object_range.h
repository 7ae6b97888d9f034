// The four slices of the object table in which objects are allocated by size.
// Slot 199 lies in both the one-byte and the four-bit slice; slot 255 in none.
#pragma once

#include <cstdint>

namespace project {

enum class ObjectRange : std::uint8_t { OneBit = 0, OneByte = 1, FourBit = 2, TwoByte = 3 };

struct ObjectRangeSlots {
  std::uint16_t first;
  std::uint16_t count;
};

inline constexpr ObjectRangeSlots kObjectRangeSlots[] = {
    {0, 128},   // one bit: 0..127
    {128, 72},  // one byte: 128..199
    {199, 40},  // four bits: 199..238
    {239, 16},  // two bytes: 239..254
};

inline constexpr ObjectRangeSlots SlotsOf(ObjectRange range) {
  return kObjectRangeSlots[static_cast<std::uint8_t>(range) & 3];
}

}  // namespace project
