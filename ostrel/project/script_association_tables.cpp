// The script objects' address and association tables.
#include "ostrel/project/script_association_tables.h"

namespace project {

namespace {

// The second byte of an association pair holds the group address index, and this value in that
// byte marks the pair free.
constexpr std::uint8_t kFreeIndex = 0xFF;

std::uint16_t AddressAt(const ScriptAssociationTables& tables, std::size_t entry) {
  return static_cast<std::uint16_t>(tables.groupAddresses[2 * entry] << 8 |
                                    tables.groupAddresses[2 * entry + 1]);
}

}  // namespace

std::uint16_t AddScriptAssociation(ScriptAssociationTables& tables, std::uint8_t record,
                                   std::uint16_t groupAddress) {
  // Counts the used pairs across the whole table. The count is also the index of the pair the new
  // association is written to.
  int used = 0;
  for (std::size_t entry = 0; entry < kScriptTableEntries; ++entry)
    if (tables.associations[2 * entry + 1] != kFreeIndex) ++used;
  // The address's index counts the used entries before it, or all of them
  // when the address is new.
  int address = 0;
  // With addresses A and B held in entries 0 and 1, B stops the loop at index 1. A new address C
  // passes every entry and gets index 2, the entry it is then written to.
  for (std::size_t entry = 0; entry < kScriptTableEntries; ++entry) {
    const std::uint16_t held = AddressAt(tables, entry);
    if (held == groupAddress) break;
    if (held != kNoEntry) ++address;
  }
  if (address >= kMaxGroupAddresses || used >= kMaxScriptAssociations) return kNoEntry;
  const auto at = static_cast<std::size_t>(address);
  tables.groupAddresses[2 * at] = static_cast<std::uint8_t>(groupAddress >> 8);
  tables.groupAddresses[2 * at + 1] = static_cast<std::uint8_t>(groupAddress & 0xFF);
  const auto pair = static_cast<std::size_t>(used);
  tables.associations[2 * pair] = record;
  tables.associations[2 * pair + 1] = static_cast<std::uint8_t>(address);
  return static_cast<std::uint16_t>(address);
}

}  // namespace project
