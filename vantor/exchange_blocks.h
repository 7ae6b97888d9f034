// The six data sets the plug-in holds for the program, and the working copies that
// the project operations read into and write from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/exchange_contract.h"
#include "common/pipe_message.h"

enum class BlockId : std::uint8_t {
  DeviceBlob = 1,
  ListA = 2,
  ListB = 3,
  Associations = 4,
  FlagTable = 5,
  UsedTable = 6,
};
inline constexpr std::size_t kBlockCount = 6;

// The association reply carries 2,048 bytes of 0xFF behind the table (whose layout,
// like the lists', is in the exchange contract).
inline constexpr std::size_t kAssociationTail = 2048;

// A store must carry at least the command bytes and the whole block.
inline constexpr std::size_t StoredPayloadSize(BlockId block) {
  switch (block) {
    case BlockId::DeviceBlob:
      return PayloadSize::DeviceBlob;
    case BlockId::ListA:
    case BlockId::ListB:
      return PayloadSize::EtsObjectList;
    case BlockId::Associations:
      return PayloadSize::AssociationTable;
    case BlockId::FlagTable:
      return PayloadSize::ObjectFlagTable;
    case BlockId::UsedTable:
      return PayloadSize::ObjectUsedTable;
  }
  return 0;
}

struct WorkingCopies {
  // The blob starts unset (0xFF), so a device without stored data reads as free slots.
  std::vector<std::uint8_t> blob = std::vector<std::uint8_t>(PayloadSize::DeviceBlob, 0xFF);
  std::vector<std::uint8_t> listA = std::vector<std::uint8_t>(PayloadSize::EtsObjectList, 0);
  std::vector<std::uint8_t> listB = std::vector<std::uint8_t>(PayloadSize::EtsObjectList, 0);
  std::vector<std::uint8_t> associations =
      std::vector<std::uint8_t>(PayloadSize::AssociationTable + kAssociationTail, 0xFF);
  std::vector<std::uint8_t> flags = std::vector<std::uint8_t>(PayloadSize::ObjectFlagTable, 0);
  std::vector<std::uint8_t> used = std::vector<std::uint8_t>(PayloadSize::ObjectUsedTable, 0);

  std::vector<std::uint8_t>& of(BlockId block);
};
