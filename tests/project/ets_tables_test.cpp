// Leading numbers of list entries, the index maps built from them, and the
// association table.
#include "ostrel/project/ets_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace project;

namespace {

TEST(ListEntryNumber, ReadsLeadingDecimalNumber) {
  struct Case {
    const char* text;
    long number;
  };
  const Case cases[] = {
      {"5-Output 01", 5},
      {"  12-x", 12},
      {"\t\n9", 9},
      {"+7", 7},
      {"-3-x", -3},
      {"0042", 42},
      {"abc", 0},
      {"", 0},
      {"- 5", 0},
      {"2048-x", 2048},
      {"99999999999999999999", 1'000'000'000},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadListEntryNumber(c.text), c.number) << c.text;
}

TEST(EtsObjectIndex, MapsNumbersOfFirst256Entries) {
  auto list = std::make_unique<EtsObjectList>();
  const struct {
    std::size_t entry;
    const char* text;
  } entries[] = {
      {0, "1-Output 01"}, {1, "2-Output 02"},        {2, "Switch"},
      {3, "Light"},       {4, "5000-too big"},       {5, "2-duplicate"},
      {6, "-4-negative"}, {255, "300-last indexed"}, {256, "301-beyond"},
  };
  for (const auto& e : entries) list->setText(e.entry, e.text);
  // Entries 7..254 are empty and map number 0 as well; give them numbers of their own.
  for (std::size_t j = 7; j < 255; ++j) list->setText(j, std::to_string(1000 + j));

  EtsObjectIndex index;
  IndexEtsObjectList(*list, index);
  struct Case {
    long number;
    std::optional<std::uint16_t> entry;
  };
  const Case cases[] = {
      {1, 0},                // entry 0 is found, not confused with "not mapped"
      {2, 5},                // the later duplicate wins
      {0, 3},                // texts without a number all map 0; the last wins
      {300, 255},            // entry 255 is indexed
      {301, std::nullopt},   // entry 256 is not
      {5000, std::nullopt},  // outside 0..2047
      {-4, std::nullopt},
      {7, std::nullopt},  // no entry carries it
      {2047, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(index.find(c.number), c.entry) << c.number;

  EtsObjectIndex shifted;
  IndexEtsObjectList(*list, shifted, 1);
  EXPECT_EQ(shifted.find(1), 1);
  EXPECT_EQ(shifted.find(300), 256);
}

TEST(EtsObjectList, TextsStayWithinTheirEntry) {
  auto list = std::make_unique<EtsObjectList>();
  list->bytes.fill('x');  // no NUL anywhere, as a peer may send
  EXPECT_EQ(list->text(3).size(), kListEntrySize);
  list->terminateEntries();
  EXPECT_EQ(list->text(3), std::string(kListEntryTextLength, 'x'));
  list->setText(4, "10-Staircase light 2nd flr");
  EXPECT_EQ(list->text(4), "10-Staircase light 2nd f");
  EXPECT_EQ(list->text(5), std::string(kListEntryTextLength, 'x'));
}

TEST(AssociationTable, RemoveObjectFreesOnlyItsEntries) {
  AssociationTable table;
  EXPECT_EQ(table.object(1023), kFreeAssociation);
  table.set(0, 7, 0x1203);
  table.set(1, 8, 0x1204);
  table.set(1023, 7, 0x1205);
  table.removeObject(7);
  EXPECT_EQ(table.object(0), kFreeAssociation);
  EXPECT_EQ(table.groupAddress(0), 0xFFFF);
  EXPECT_EQ(table.object(1), 8);
  EXPECT_EQ(table.groupAddress(1), 0x1204);
  EXPECT_EQ(table.bytes[4], 8);  // little-endian on the wire
  EXPECT_EQ(table.bytes[6], 0x04);
  EXPECT_EQ(table.object(1023), kFreeAssociation);
  const auto before = table.bytes;
  table.removeObject(kFreeAssociation);
  EXPECT_EQ(table.bytes, before);
}

}  // namespace
