// List records and flags octets.
#include "vantor/ets_records.h"

#include <algorithm>

#include "vantor/exchange_blocks.h"

// The slice at index times kListEntrySize is one record; the view ends at its first NUL, or at the
// record's end when it has none, and points into `records`, so it lives only as long as that
// table.
std::string_view RecordText(std::span<const std::uint8_t> records, std::size_t index) {
  const auto record = records.subspan(index * kListEntrySize, kListEntrySize);
  const auto* start = reinterpret_cast<const char*>(record.data());
  return {start, static_cast<std::size_t>(std::find(start, start + record.size(), '\0') - start)};
}

// The NUL goes right after the copied text, so a longer name keeps its first kListEntryTextLength
// characters; record bytes behind the NUL keep what they held.
void StoreRecord(std::span<std::uint8_t> records, std::size_t index, std::string_view text) {
  auto record = records.subspan(index * kListEntrySize, kListEntrySize);
  const std::size_t length = std::min(text.size(), kListEntryTextLength);
  std::copy_n(text.begin(), length, record.begin());
  record[length] = '\0';
}

// Object number 4 named "Status" gives "5-Status"; a missing name gives kEmptyName whatever the
// number.
std::string ListBRecordText(std::int32_t number, std::optional<std::string_view> name) {
  if (!name) return std::string(kEmptyName);
  // The number is written unsigned: a "-" in front of it would be taken for the one
  // that ends the number when the record comes back.
  return std::to_string(static_cast<std::uint32_t>(number + 1)) + "-" + std::string(*name);
}

// "5-Output 1 Switch" gives "Output 1 Switch": later dashes stay in the name, and "EMPTY" gives an
// empty view.
std::string_view NameOfListBRecord(std::string_view record) {
  const std::size_t dash = record.find('-');
  return dash == std::string_view::npos ? std::string_view{} : record.substr(dash + 1);
}

std::uint8_t FlagBits(const KnxObjectFlags& flags) {
  return static_cast<std::uint8_t>(
      (flags.communication ? FlagBit::Communication : 0) | (flags.read ? FlagBit::Read : 0) |
      (flags.write ? FlagBit::Write : 0) | (flags.transmit ? FlagBit::Transmit : 0) |
      (flags.update ? FlagBit::Update : 0));
}

std::uint8_t PriorityBits(std::uint32_t priority) {
  switch (priority) {
    case 0:
      return 3;
    case 1:
      return 1;
    case 2:
      return 2;
    default:
      return 0;
  }
}

// Only the priority bits are compared: bits 3, 1 and 2 give 0, 1 and 2, and bits 0 match none and
// give 3, which PriorityBits turns back into 0.
std::uint32_t PriorityNumber(std::uint8_t octet) {
  for (std::uint32_t priority = 0; priority < 3; ++priority)
    if (PriorityBits(priority) == (octet & FlagBit::PriorityMask)) return priority;
  return 3;
}

KnxObjectFlags FlagsOfOctet(std::uint8_t octet) {
  return {(octet & FlagBit::Communication) != 0, (octet & FlagBit::Read) != 0,
          (octet & FlagBit::Write) != 0, (octet & FlagBit::Transmit) != 0,
          (octet & FlagBit::Update) != 0};
}

// Rebuilding from the five flags and the priority clears every other bit, while the priority bits
// pass through unchanged because PriorityNumber and PriorityBits undo each other on all four
// patterns.
std::uint8_t OctetKeptByTool(std::uint8_t octet) {
  return static_cast<std::uint8_t>(FlagBits(FlagsOfOctet(octet)) |
                                   PriorityBits(PriorityNumber(octet)));
}
