// What the program and the plug-in must agree on beyond the frame itself: the pipe's
// name, the size of the device blob, the layouts of the object lists and of the
// association table that both hold, and the flags bit of a transmitting object.
#pragma once

#include <cstddef>
#include <cstdint>

// The pipe the plug-in serves and the program connects to.
inline constexpr const char* kExchangePipeName = "\\\\.\\pipe\\piping";

inline constexpr std::size_t kDeviceBlobSize = 54498;

// The object lists A and B: 512 entries of 25 bytes, each a NUL-terminated text.
inline constexpr std::size_t kListEntrySize = 25;
inline constexpr std::size_t kListEntryCount = 512;
inline constexpr std::size_t kListEntryTextLength = kListEntrySize - 1;  // byte 24 is kept 0

// The association table: 1,024 entries of an object (a list-B entry) and a group
// address, both 16-bit little-endian; object 0xFFFF marks a free entry.
inline constexpr std::size_t kAssociationCount = 1024;
inline constexpr std::size_t kAssociationEntrySize = 4;
namespace AssociationOffset {
inline constexpr std::size_t Object = 0;
inline constexpr std::size_t GroupAddress = 2;
}  // namespace AssociationOffset
inline constexpr std::uint16_t kFreeAssociation = 0xFFFF;

// The bit of an object's flags octet that lets it transmit on the bus.
inline constexpr std::uint8_t kTransmitFlag = 0x40;
