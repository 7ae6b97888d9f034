// How the device takes its memory image over the live connection: a write to the page
// control address selects a page (7 bytes) or finishes the download (1 byte), and the
// 256-byte window at 0x0100 then reads and writes the selected page.
#pragma once

#include <cstdint>

namespace DevicePaging {
inline constexpr std::uint32_t PageControlAddress = 0xF123;
inline constexpr std::uint32_t WindowAddress = 0x0100;
inline constexpr std::uint32_t PageSize = 256;
inline constexpr std::uint32_t PageSelectLength = 7;
inline constexpr std::uint32_t FinishLength = 1;
}  // namespace DevicePaging
