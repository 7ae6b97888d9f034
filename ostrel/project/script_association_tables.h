// The two tables that carry the group associations of the script objects,
// which take no module page: the group addresses, high byte first, and the
// associations, each an object record index and a group address index.
#pragma once

#include <array>
#include <cstdint>

#include "ostrel/project/image_layout.h"

namespace project {

struct ScriptAssociationTables {
  std::array<std::uint8_t, kScriptTableEntries * 2> groupAddresses;  // 0xFFFF free
  std::array<std::uint8_t, kScriptTableEntries * 2> associations;    // index 0xFF free

  ScriptAssociationTables() { clear(); }
  void clear() {
    groupAddresses.fill(0xFF);
    associations.fill(0xFF);
  }
};

// Adds the association of the object in `record` with `groupAddress`; objects
// with the same address share its entry. Returns the address's index, or
// kNoEntry when either table is full.
std::uint16_t AddScriptAssociation(ScriptAssociationTables& tables, std::uint8_t record,
                                   std::uint16_t groupAddress);

}  // namespace project
