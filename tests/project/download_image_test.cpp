// Module pages and the script association tables on their own: a new page
// from its templates, the page limit, the room rule, an object index outside
// the page's object table, and the limits of the script tables.
#include "ostrel/project/download_image.h"

#include <gtest/gtest.h>

#include "ostrel/project/script_association_tables.h"
#include "tests/project/fake_parameter_controls.h"

using namespace project;

namespace {

// Each test gets a fresh image. The inputs pair 0x1105 and 131 with the fake controls, and 0x1105
// shows up high byte first at page bytes 23 and 24.
class ModulePageTest : public ::testing::Test {
 protected:
  DownloadImage image;
  FakeControls controls;
  ModulePageInputs inputs{0x1105, 131, controls};
};

// Kind 153 with page type 1 builds an 18-object table (0x12 at byte 162). Descriptors are 3 bytes
// from 164, so descriptor 15 spans 209..211, and the six valve bytes at 212..217 sit where
// descriptors 16 and 17 would be.
TEST_F(ModulePageTest, ValveSamplingBytesOverwriteTheObjectTableTail) {
  for (int valve = 0; valve < 6; ++valve)
    controls.items[FakeControls::KeyOf(ControlId{WindowValue::ValveSampling, valve})] = valve;

  // The arguments after the inputs are kind, sub-kind and page type, as in the capacity cases
  // below.
  const CreatedPage created = CreateModulePage(image, inputs, 153, 0, 1);

  ASSERT_EQ(created.page, 0);
  EXPECT_FALSE(created.refusal);
  const auto page = image.page(0);
  EXPECT_EQ(page[162], 0x12);
  EXPECT_EQ(page[209], 0x00);  // descriptor 15 (00 CB 00) is kept
  EXPECT_EQ(page[210], 0xCB);
  for (int valve = 0; valve < 6; ++valve) EXPECT_EQ(page[212 + valve], valve);
  EXPECT_EQ(page[22], 1);
  EXPECT_EQ(page[23], 0x11);
  EXPECT_EQ(page[24], 0x05);
  EXPECT_EQ(page[93], 0);
}

// The 24-object table (0x18) ends with descriptor 23 at 233..235, so 236 is the first 0xFF after
// it. The 2-byte pairs from 94 end with pair 23 at 140..141 (0xFE, 23), and 142 is 0xFF. Bytes 247
// and 253 carry the half, 2.
TEST_F(ModulePageTest, InputTemplatesHoldTwentyFourObjectsAndPairs) {
  const CreatedPage created = CreateModulePage(image, inputs, 4, 2, 6);  // dimmer, half 2

  ASSERT_EQ(created.page, 0);
  const auto page = image.page(0);
  EXPECT_EQ(page[162], 0x18);
  EXPECT_EQ(page[164 + 3 * 23 + 1], 0xCB);
  EXPECT_EQ(page[236], 0xFF);
  EXPECT_EQ(page[94 + 2 * 23], 0xFE);
  EXPECT_EQ(page[95 + 2 * 23], 23);
  EXPECT_EQ(page[142], 0xFF);
  EXPECT_EQ(page[247], 2);
  EXPECT_EQ(page[253], 2);
}

// Pages 0..26 are handed out in order. The 28th request gets kNoEntry, and page 27 shows 0xFF at
// byte 5.
TEST_F(ModulePageTest, NoMoreThanTwentySevenModulePages) {
  for (int k = 0; k < 27; ++k) ASSERT_EQ(CreateModulePage(image, inputs, 4, 4, 1).page, k);
  EXPECT_EQ(CreateModulePage(image, inputs, 4, 4, 1).page, kNoEntry);
  EXPECT_EQ(CountModulePages(image), 27);
  EXPECT_EQ(image.page(27)[5], 0xFF);
}

// Stores the same association until it is refused. The count is fixed per kind, sub-kind and page
// type, and a page filled this way then reports no address room.
TEST_F(ModulePageTest, PagesHoldCapacityLessThreeAssociations) {
  struct Case {
    std::uint8_t kind;
    std::uint8_t subKind;
    std::uint8_t pageType;
    int associations;
  };
  const Case cases[] = {{4, 1, 1, 15}, {4, 2, 1, 21}, {152, 0, 7, 24}, {153, 0, 2, 15}};
  for (const Case& c : cases) {
    DownloadImage fresh;
    const int page = CreateModulePage(fresh, inputs, c.kind, c.subKind, c.pageType).page;
    int stored = 0;
    while (StoreAssociationInPage(fresh, page, 0, 0x93, 0x0800)) ++stored;
    EXPECT_EQ(stored, c.associations) << int(c.kind) << "/" << int(c.subKind);
    EXPECT_FALSE(PageHasAddressRoom(fresh, page));
  }
}

// This page accepts object indexes 0..26 only. Indexes 27 and 300 are refused with the image
// unchanged byte for byte, and index 26 writes 0x93 into the second byte of descriptor 26, at 164
// + 3 * 26 + 1 = 243.
TEST_F(ModulePageTest, ObjectIndexOutsideThePagesObjectTableStoresNothing) {
  const int page = CreateModulePage(image, inputs, 152, 2, 9).page;
  const DownloadImage before = image;

  EXPECT_FALSE(StoreAssociationInPage(image, page, 27, 0x93, 0x0800));
  EXPECT_FALSE(StoreAssociationInPage(image, page, 300, 0x93, 0x0800));
  EXPECT_EQ(image.bytes, before.bytes);
  EXPECT_TRUE(StoreAssociationInPage(image, page, 26, 0x93, 0x0800));
  EXPECT_EQ(image.page(0)[165 + 3 * 26], 0x93);
}

// AddScriptAssociation returns the index of the group address and reuses an address already
// stored: 0x1234 is index 0 for both object 10 and object 11. Associations are (object, address
// index) byte pairs, so the third one sits at [2] and [3].
TEST(ScriptAssociationTablesTest, AddressesAreSharedAndTablesBounded) {
  ScriptAssociationTables tables;
  EXPECT_EQ(AddScriptAssociation(tables, 10, 0x1234), 0);
  EXPECT_EQ(AddScriptAssociation(tables, 11, 0x1234), 0);
  EXPECT_EQ(AddScriptAssociation(tables, 11, 0x0001), 1);
  EXPECT_EQ(tables.associations[2], 11);
  EXPECT_EQ(tables.associations[3], 0);

  ScriptAssociationTables addresses;
  // 254 distinct addresses fill the address table, so a new address is refused, while the stored
  // address 5 still serves a 255th association. That fills the association table, so the next add
  // is refused too.
  for (std::uint16_t a = 0; a < 254; ++a) ASSERT_EQ(AddScriptAssociation(addresses, 1, a), a);
  EXPECT_EQ(AddScriptAssociation(addresses, 1, 0x7000), kNoEntry);
  EXPECT_EQ(AddScriptAssociation(addresses, 2, 5), 5);  // the 255th association
  EXPECT_EQ(AddScriptAssociation(addresses, 2, 5), kNoEntry);

  ScriptAssociationTables pairs;
  // Identical pairs are accepted until there are 255 associations, and the 256th is refused. Entry
  // 254 holds address index 0, and the slot after it stays 0xFF.
  for (int a = 0; a < 255; ++a) ASSERT_EQ(AddScriptAssociation(pairs, 1, 0x0100), 0);
  EXPECT_EQ(AddScriptAssociation(pairs, 1, 0x0100), kNoEntry);
  EXPECT_EQ(pairs.associations[2 * 254 + 1], 0);
  EXPECT_EQ(pairs.associations[2 * 255 + 1], 0xFF);
}

}  // namespace
