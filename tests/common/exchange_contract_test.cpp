// Both deliverables' contract headers in one translation unit: they must compile
// together and agree with each other and with the bytes on the pipe.
#include "common/exchange_contract.h"

#include <gtest/gtest.h>

#include <string_view>

#include "common/pipe_message.h"
#include "ostrel/project/blob_layout.h"
#include "ostrel/project/device_blob.h"
#include "ostrel/project/ets_tables.h"
#include "vantor/ets_records.h"
#include "vantor/exchange_blocks.h"
#include "vantor/pipe_transport.h"

using namespace project;

namespace {

// Sizes as they travel, written out: a change of a shared name must not move both
// ends away from what a peer of the other build sends.
static_assert(kPipeMessageSize == 65006);
static_assert(PayloadSize::DeviceBlob == 54498);
static_assert(PayloadSize::EtsObjectList == 12800);
static_assert(PayloadSize::AssociationTable == 4096);
static_assert(PipeOffset::Payload + PayloadSize::DeviceBlob <= kPipeMessageSize);
static_assert(PipeOffset::Payload + PayloadSize::AssociationTable + kAssociationTail <=
              kPipeMessageSize);
static_assert(FlagBit::Transmit == kTransmitFlag);
static_assert(std::string_view(kExchangePipeName) == "\\\\.\\pipe\\piping");
static_assert(sizeof(DeviceBlob{}.bytes) == PayloadSize::DeviceBlob);
static_assert(sizeof(EtsObjectList{}.bytes) == PayloadSize::EtsObjectList);
static_assert(sizeof(AssociationTable{}.bytes) == PayloadSize::AssociationTable);

TEST(ExchangeContract, ListEntriesWrittenByOneSideReadTheSameOnTheOther) {
  EtsObjectList list;
  StoreRecord(list.bytes, 511, "512-a name longer than twenty-four");
  EXPECT_EQ(list.text(511), "512-a name longer than t");
  list.setText(3, "4-Switch");
  EXPECT_EQ(RecordText(list.bytes, 3), "4-Switch");
  EXPECT_EQ(RecordText(list.bytes, 2), "");
}

TEST(ExchangeContract, AFreshAssociationTableIsFreeForBothSides) {
  const AssociationTable table;
  const WorkingCopies copies;
  for (std::size_t entry = 0; entry < kAssociationCount; ++entry) {
    ASSERT_EQ(table.object(entry), kFreeAssociation) << entry;
    const std::size_t at = entry * kAssociationEntrySize + AssociationOffset::Object;
    ASSERT_EQ(copies.associations[at] | (copies.associations[at + 1] << 8), kFreeAssociation);
  }
}

TEST(ExchangeContract, TheNotifiableFlagsCarryTheTransmitBitTheToolReads) {
  EXPECT_TRUE(FlagsOfOctet(kNotifiableObjectFlags).transmit);
  EXPECT_FALSE(FlagsOfOctet(kNotifiableObjectFlags & ~kTransmitFlag).transmit);
  EXPECT_EQ(FlagBits({.transmit = true}), kTransmitFlag);
}

}  // namespace
