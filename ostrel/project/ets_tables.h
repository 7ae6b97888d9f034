// The program's copies of ETS3's view of the device's objects: the two object
// lists with the maps from an entry's leading number to the entry, the flag and
// used tables, and the group associations.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/pipe_message.h"
#include "ostrel/project/blob_layout.h"

namespace project {

static_assert(kFlagTableSize == PayloadSize::ObjectFlagTable);
static_assert(kUsedTableSize == PayloadSize::ObjectUsedTable);

// 512 entries of 25 bytes, each a NUL-terminated text.
struct EtsObjectList {
  std::array<std::uint8_t, kListEntryCount * kListEntrySize> bytes{};

  std::span<std::uint8_t, kListEntrySize> entry(std::size_t index) {
    return std::span<std::uint8_t, kListEntrySize>(bytes.data() + index * kListEntrySize,
                                                   kListEntrySize);
  }
  // The entry's text up to its NUL, never past its 25 bytes.
  std::string_view text(std::size_t index) const;
  // Zero-fills the entry, then writes at most 24 bytes of `text`.
  void setText(std::size_t index, std::string_view text);
  // Byte 24 of every entry := 0, so each entry is a text of at most 24 bytes.
  void terminateEntries();
  void clear() { bytes.fill(0); }
};

// The leading decimal number of a list entry, read as the C library reads one:
// white space skipped, an optional sign, then digits; no digits give 0. Large
// values saturate instead of overflowing.
long ReadListEntryNumber(std::string_view text);

// Number -> list entry. Entry 0 is a real entry, so "not mapped" is its own value.
class EtsObjectIndex {
 public:
  EtsObjectIndex() { clear(); }
  void clear() { entries_.fill(kNotMapped); }

  // Maps `number` to `entry`; numbers outside 0..2047 are not stored.
  void map(long number, std::uint16_t entry);
  // The entry for `number`, or nothing when no entry carries it.
  std::optional<std::uint16_t> find(long number) const;

 private:
  static constexpr std::int32_t kNotMapped = -1;
  std::array<std::int32_t, kListNumberLimit> entries_;
};

// Fills `index` from entries 0..255 of `list`: the entry's number maps to the
// entry's index plus `entryBase`. A later entry with the same number wins.
void IndexEtsObjectList(const EtsObjectList& list, EtsObjectIndex& index,
                        std::uint16_t entryBase = 0);

// 1,024 entries of (object = list-B entry, group address), both little-endian;
// object 0xFFFF marks a free entry.
struct AssociationTable {
  std::array<std::uint8_t, kAssociationCount * kAssociationEntrySize> bytes{};

  AssociationTable() { clear(); }
  void clear() { bytes.fill(kFreeByte); }  // every entry free

  std::uint16_t object(std::size_t entry) const {
    return readLe16(entry, AssociationOffset::Object);
  }
  std::uint16_t groupAddress(std::size_t entry) const {
    return readLe16(entry, AssociationOffset::GroupAddress);
  }
  void set(std::size_t entry, std::uint16_t object, std::uint16_t groupAddress);
  void free(std::size_t entry);
  // Frees every entry of `object`; a free entry never matches.
  void removeObject(std::uint16_t object);

 private:
  std::uint16_t readLe16(std::size_t entry, std::size_t field) const {
    const std::size_t at = entry * kAssociationEntrySize + field;
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
  }
};

using ObjectFlagTable = std::array<std::uint8_t, kFlagTableSize>;  // by list-B entry
using ObjectUsedTable = std::array<std::uint8_t, kUsedTableSize>;  // by list-A entry

// Both lists with their index maps.
struct EtsObjectLists {
  EtsObjectList a;
  EtsObjectList b;
  EtsObjectIndex indexA;
  EtsObjectIndex indexB;
};

}  // namespace project
