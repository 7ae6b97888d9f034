// How the engineering tool's object data become the program's records and back: the
// 25-byte list records, the list-B "number-name" text, and the KNX flags octet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/exchange_contract.h"

// The text of a name the tool gives as a null string, or whose read faults.
inline constexpr std::string_view kEmptyName = "EMPTY";

// Record `index` of a list table, up to its NUL.
std::string_view RecordText(std::span<const std::uint8_t> records, std::size_t index);
// Stores a text into record `index`, cut to 24 characters and a NUL.
void StoreRecord(std::span<std::uint8_t> records, std::size_t index, std::string_view text);

// "%u-%s" of the object's number plus one and its name; "EMPTY" without a name.
std::string ListBRecordText(std::int32_t number, std::optional<std::string_view> name);
// The name part of a list-B record: what follows its first "-"; empty without one.
std::string_view NameOfListBRecord(std::string_view record);

// The KNX flags of one object as the tool keeps them.
struct KnxObjectFlags {
  bool communication = false;
  bool read = false;
  bool write = false;
  bool transmit = false;
  bool update = false;
};

namespace FlagBit {
inline constexpr std::uint8_t PriorityMask = 0x03;
inline constexpr std::uint8_t Communication = 0x04;
inline constexpr std::uint8_t Read = 0x08;
inline constexpr std::uint8_t Write = 0x10;
inline constexpr std::uint8_t Transmit = kTransmitFlag;
inline constexpr std::uint8_t Update = 0x80;
}  // namespace FlagBit

std::uint8_t FlagBits(const KnxObjectFlags& flags);
// The priority bits of the tool's priority number (0 -> 3, 1 -> 1, 2 -> 2, others -> 0).
std::uint8_t PriorityBits(std::uint32_t priority);
// The tool's priority number of an octet's priority bits, the reverse of PriorityBits.
std::uint32_t PriorityNumber(std::uint8_t octet);
KnxObjectFlags FlagsOfOctet(std::uint8_t octet);
// The octet as the tool gives it back once it holds it: bit 5 has no flag there.
std::uint8_t OctetKeptByTool(std::uint8_t octet);
