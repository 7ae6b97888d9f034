// The object lists, their index maps and the association table.
#include "ostrel/project/ets_tables.h"

#include <algorithm>
#include <cstring>

#include "ostrel/project/number_text.h"

namespace project {

// An entry with no NUL gives all kListEntrySize bytes, never text from the next entry.
std::string_view EtsObjectList::text(std::size_t index) const {
  const auto* start = reinterpret_cast<const char*>(bytes.data() + index * kListEntrySize);
  return {start, strnlen(start, kListEntrySize)};
}

void EtsObjectList::setText(std::size_t index, std::string_view text) {
  auto field = entry(index);
  std::fill(field.begin(), field.end(), 0);
  // The zero-fill first means the text is always followed by a NUL inside the entry.
  std::copy_n(text.begin(), std::min(text.size(), kListEntryTextLength), field.begin());
}

void EtsObjectList::terminateEntries() {
  for (std::size_t i = 0; i < kListEntryCount; ++i) entry(i)[kListEntryTextLength] = 0;
}

// A blank entry has no digits, so it reads as 0.
long ReadListEntryNumber(std::string_view text) { return LeadingInteger(text); }

void EtsObjectIndex::map(long number, std::uint16_t entry) {
  // Numbers outside the table, such as -3 read from "-3", are dropped silently and leave any
  // earlier mapping as it was.
  if (number >= 0 && number < static_cast<long>(kListNumberLimit)) entries_[number] = entry;
}

std::optional<std::uint16_t> EtsObjectIndex::find(long number) const {
  if (number < 0 || number >= static_cast<long>(kListNumberLimit)) return std::nullopt;
  // Entries are stored as int32, so kNotMapped (-1) can never equal a real uint16 entry.
  const std::int32_t entry = entries_[number];
  if (entry == kNotMapped) return std::nullopt;
  return static_cast<std::uint16_t>(entry);
}

// Only the first kIndexedListEntries entries are read. Blank entries all read 0, so number 0 ends
// up mapped to the last blank entry among them.
void IndexEtsObjectList(const EtsObjectList& list, EtsObjectIndex& index, std::uint16_t entryBase) {
  for (std::size_t j = 0; j < kIndexedListEntries; ++j)
    index.map(ReadListEntryNumber(list.text(j)), static_cast<std::uint16_t>(j + entryBase));
}

// Little-endian: object 0x0102 is stored as 0x02, 0x01.
void AssociationTable::set(std::size_t entry, std::uint16_t object, std::uint16_t groupAddress) {
  std::uint8_t* at = bytes.data() + entry * kAssociationEntrySize;
  at[AssociationOffset::Object] = object & 0xFF;
  at[AssociationOffset::Object + 1] = object >> 8;
  at[AssociationOffset::GroupAddress] = groupAddress & 0xFF;
  at[AssociationOffset::GroupAddress + 1] = groupAddress >> 8;
}

void AssociationTable::free(std::size_t entry) {
  // The entry gets kFreeByte in every byte, the same bytes clear() writes.
  std::fill_n(bytes.begin() + entry * kAssociationEntrySize, kAssociationEntrySize, kFreeByte);
}

void AssociationTable::removeObject(std::uint16_t object) {
  // Without this guard, removing the free marker would match and rewrite every free entry.
  if (object == kFreeAssociation) return;
  // Every match is freed, not only the first, because an object may have several group addresses.
  for (std::size_t entry = 0; entry < kAssociationCount; ++entry)
    if (this->object(entry) == object) free(entry);
}

}  // namespace project
