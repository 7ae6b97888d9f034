// The device memory image built from small configurations: the empty image,
// the one-association module page byte for byte, the physical address, the
// classification of objects into module pages, page overflow, the script
// tables and pages, the parameter page and the builds that are refused.
#include "ostrel/project/image_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ostrel/Compiler/ScriptCompiler.h"
#include "ostrel/project/parameter_layout.h"
#include "ostrel/project/script_slot.h"
#include "tests/project/image_fixture.h"

using namespace project;

namespace {

constexpr ObjectKey kOutput1Switch{kChannelKind, 1, 0};

// Each parameter region gets its own byte pattern (i, 100 + i, 200 + i, all below 256), so each
// blob byte can be traced to its offset on the parameter page.
TEST_F(ImageTest, EmptyConfigurationGivesOnlyTheHeaderAndParameterPages) {
  for (std::size_t i = 0; i < 32; ++i) data->blob.at(ParameterOffset::BlindPause + i) = i;
  for (std::size_t i = 0; i < 48; ++i) data->blob.at(ParameterOffset::BinaryDelayOn + i) = 100 + i;
  for (std::size_t i = 0; i < 11; ++i) data->blob.at(ParameterOffset::TelegramsSent + i) = 200 + i;

  ASSERT_EQ(Build(), ImageBuildResult::Built);

  EXPECT_EQ(CountModulePages(*image), 0);
  EXPECT_EQ(data->ScriptSlotCount, 0);
  // With no module page the script header page comes first and the parameter page second. In the
  // one-object case below they move to pages 1 and 2.
  EXPECT_TRUE(AllFree(Page(0)));
  const auto parameters = Page(1);
  for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(parameters[i], i);
  for (std::size_t i = 0; i < 48; ++i) EXPECT_EQ(parameters[32 + i], 100 + i);
  // The regions land back to back: 32 bytes at 0, 48 at 32 and ten at 80.
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(parameters[80 + i], 200 + i) << i;
  // Fan coil 2's switch time (blob byte 8752) is not sent; no combo is set.
  for (std::size_t i = 90; i < kImagePageSize; ++i) EXPECT_EQ(parameters[i], 0xFF) << i;
  // There are no scripts, so every page after the parameter page stays 0xFF.
  for (std::size_t page = 2; page < kImagePages; ++page) EXPECT_TRUE(AllFree(Page(page))) << page;
}

TEST_F(ImageTest, OneAssociationModulePageByteForByte) {
  AddObject(0, kOutput1Switch, 0xD3, kPlain, 0, {0x0901});
  // Combo 1 at item 1 becomes type code 1 for output 1 on the parameter page. BinaryMode 0 at item
  // 1 then sets bit 0x80 of byte 248.
  SetComboItem(1, 1);
  controls.items[FakeControls::KeyOf(ControlId{WindowValue::BinaryMode, 0})] = 1;

  ASSERT_EQ(Build(), ImageBuildResult::Built);

  std::array<std::uint8_t, kImagePageSize> expected;
  expected.fill(0xFF);
  // Bytes 4..6 are the manufacturer, the kind and the sub-kind. Byte 22 counts address entries:
  // entry 0 is the physical address 0x1105 at 23..24 and entry 1 the group address 0x0901 at
  // 25..26.
  const std::uint8_t header[] = {0xFF, 0xFF, 0xFF, 0xFF, 131,  4,    1,    0x20, 0xDF,
                                 0x01, 0x00, 0x00, 0x00, 0xFF, 0x60, 0x63, 0xAE, 0x5D,
                                 0xA2, 0xEC, 0xEC, 0xEC, 2,    0x11, 0x05, 0x09, 0x01};
  std::copy(std::begin(header), std::end(header), expected.begin());
  // Byte 93 counts associations. Association k sits at 94 + 2k as an address entry followed by an
  // object index.
  expected[93] = 1;
  expected[94] = 1;  // address entry 1
  expected[95] = 0;  // object 0
  // Unused association slots 1..17 hold 0xFE and their own slot number; for example, slot 3 is FE
  // 03 at bytes 100 and 101.
  for (int k = 1; k < 18; ++k) {
    expected[94 + 2 * k] = 0xFE;
    expected[95 + 2 * k] = static_cast<std::uint8_t>(k);
  }
  expected[162] = 0x12;
  expected[163] = 0x00;
  // Sixteen three-byte object descriptors start at 164, with 0x93 in the middle byte for even
  // indexes and 0xCB for odd ones. Object 0's flags then replace its middle byte.
  for (int d = 0; d < 16; ++d) {
    expected[164 + 3 * d] = 0;
    expected[165 + 3 * d] = d % 2 == 0 ? 0x93 : 0xCB;
    expected[166 + 3 * d] = 0;
  }
  const std::uint8_t tail[] = {0x00, 0x9B, 0x00, 0x00, 0x93, 0x07};
  // The tail follows straight after the sixteenth descriptor, at 164 + 3 × 16 = 212.
  std::copy(std::begin(tail), std::end(tail), expected.begin() + 212);
  expected[165] = 0xD3;  // the object's flags
  // Byte 247 is the module's half, 1 here; output 9's switch goes to half 2 in the placement
  // table.
  expected[246] = 0;
  expected[247] = 1;
  expected[248] = 0x80;  // output 1 normally closed

  const auto page = Page(0);
  // std::equal gives one verdict for the whole page, and the loop after it names each byte that
  // differs.
  EXPECT_TRUE(std::equal(page.begin(), page.end(), expected.begin()));
  for (std::size_t i = 0; i < kImagePageSize; ++i) EXPECT_EQ(page[i], expected[i]) << "byte " << i;
  EXPECT_TRUE(AllFree(Page(1)));  // the script header page, with no scripts
  // One module page shifts the parameter page to page 2, where output 1's type code follows combo
  // 1's item.
  EXPECT_EQ(Page(2)[ParameterPage::OutputTypeCodes], 1);
}

TEST_F(ImageTest, NoPhysicalAddressKeepsThePreviousImage) {
  AddObject(0, kOutput1Switch, 0xD3, kPlain, 0, {0x0901});
  ASSERT_EQ(Build(), ImageBuildResult::Built);
  // This copy of the good image is compared against after the refused build.
  const DownloadImage before = *image;

  // Without associations a build that did write would change page 0, so an unchanged image shows
  // that nothing was written.
  data->associations.clear();
  EXPECT_EQ(Build(kNoPhysicalAddress), ImageBuildResult::NoPhysicalAddress);

  EXPECT_TRUE(log.logged("Not valid Phy. Addr"));
  EXPECT_EQ(image->bytes, before.bytes);
}

// One object's expected place: kind and sub-kind from its key, the half, the input type byte and
// its descriptor index.
struct PlacementCase {
  const char* name;
  ObjectKey key;
  std::vector<std::pair<int, int>> combos;  // channel-type combo n, item
  std::uint8_t half;       // byte 247; for a function group its constant's high byte
  std::uint8_t inputType;  // byte 253, inputs only
  // This is the index among the module's descriptors: the flags land at 165 + 3 × index, and
  // association 0 names it at byte 95.
  int objectIndex;
};

// Outputs numbered 16 and above in sub-kind 1 go to half 2 (Output9Switch at index 0). Input
// objects need their input's channel-type combo, which is combo 16 + k for input k in these rows.
// For example, combo 27 at item 2 puts input eleven's object in half 2 with input type 1 at index
// 18.
const PlacementCase kPlacements[] = {
    {"Output1Switch", {4, 1, 0}, {}, 1, 0xFF, 0},
    {"Output9Switch", {4, 1, 16}, {}, 2, 0xFF, 0},
    {"OutputsEnable", {4, 1, 32}, {}, 1, 0xFF, 16},
    {"SecondBlindModule", {4, 3, 18}, {}, 2, 0xFF, 2},
    {"BlindFirstModuleHighRun", {4, 3, 61}, {}, 1, 0xFF, 19},
    {"BlindSecondModuleHighRun", {4, 3, 66}, {}, 2, 0xFF, 20},
    {"SecondFanCoilModule", {4, 4, 9}, {}, 2, 0xFF, 1},
    {"FirstValveModule", {153, 0, 3}, {}, 1, 0xFF, 3},
    {"FunctionGroupObject", {152, 1, 20}, {}, 0, 0xFF, 20},
    {"BinaryInputSix", {4, 2, 5}, {{22, 1}}, 1, 0, 5},
    {"DimmerPairObjectOfInputOne", {4, 2, 17}, {{17, 3}}, 1, 2, 9},
    {"DimmerOnEvenNumberedInput", {4, 2, 41}, {{18, 2}}, 1, 2, 17},
    {"BlindsInputEleven", {4, 2, 50}, {{27, 2}}, 2, 1, 18},
};

class PlacementTest : public ImageTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ObjectLandsInItsModuleAtItsIndex) {
  const PlacementCase& c = GetParam();
  // Record 3 has list-B reference 7 and one address. Association 0 is therefore address entry 1
  // with the object's index, and flag table entry 7 receives 0xC7.
  AddObject(3, c.key, 0xC7, kPlain, 7, {0x0102});
  for (const auto& [combo, item] : c.combos) SetComboItem(combo, item);

  ASSERT_EQ(Build(), ImageBuildResult::Built);

  const auto page = Page(0);
  ASSERT_EQ(CountModulePages(*image), 1);
  EXPECT_EQ(page[5], c.key.kind);
  EXPECT_EQ(page[6], c.key.subKind);
  EXPECT_EQ(page[247], c.half);
  // 0xFF marks the rows that are not inputs; byte 253 is not checked for them.
  if (c.inputType != 0xFF) {
    EXPECT_EQ(page[253], c.inputType);
  }
  EXPECT_EQ(page[94], 1);
  EXPECT_EQ(page[95], c.objectIndex);
  EXPECT_EQ(page[165 + 3 * c.objectIndex], 0xC7);
  EXPECT_EQ(data->flagTable[7], 0xC7);
}

// Each instance is named after its row's name field.
INSTANTIATE_TEST_SUITE_P(Classification, PlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTest, InputsThatAreNotConfiguredAreSkipped) {
  const std::pair<int, const char*> inputs[] = {
      {0, "item 0"}, {-1, "no selection"}, {4, "past the items"}};
  for (const auto& [item, what] : inputs) {
    // The flag table is reset each round so that any entry the build writes would show. The object
    // is added again to the same record each time.
    data->flagTable.fill(0);
    SetComboItem(20, item);
    AddObject(3, {4, 2, 3}, 0xC7, kPlain, 7, {0x0102});
    ASSERT_EQ(Build(), ImageBuildResult::Built) << what;
    EXPECT_EQ(CountModulePages(*image), 0) << what;
    EXPECT_EQ(data->flagTable[7], 0) << what;
  }
}

TEST_F(ImageTest, FullPageOpensASecondPageOfTheSameModule) {
  AddObject(0, kOutput1Switch, 0xD3, kPlain, 0, {});
  // Sixteen associations of reference 0 go to 0x0800..0x080F. The first page takes fifteen, with
  // sixteen address entries counting the physical address. The sixteenth goes on a second page of
  // the same kind, sub-kind and half.
  for (std::uint16_t a = 0; a < 16; ++a) data->associations.set(a, 0, 0x0800 + a);

  ASSERT_EQ(Build(), ImageBuildResult::Built);

  ASSERT_EQ(CountModulePages(*image), 2);
  ExpectBytes(Page(0), {{93, 15}, {22, 16}});
  // Kind, sub-kind and half of the first; 0, 0 as address entry 0; the 16th address.
  ExpectBytes(
      Page(1),
      {{5, 4}, {6, 1}, {247, 1}, {22, 2}, {23, 0}, {24, 0}, {25, 0x08}, {26, 0x0F}, {93, 1}});
}

TEST_F(ImageTest, EveryAssociationAddsAnAddressEntryEvenForTheSameAddress) {
  AddObject(0, kOutput1Switch, 0xD3, kPlain, 0, {0x0A0B, 0x0A0B, 0x0A0B});

  ASSERT_EQ(Build(), ImageBuildResult::Built);

  const auto page = Page(0);
  // Byte 22 is 4: the physical address plus one entry per association, with the repeated 0x0A0B
  // not merged. Association e - 1 points at entry e.
  EXPECT_EQ(page[22], 4);
  for (int entry = 1; entry <= 3; ++entry) {
    EXPECT_EQ(page[23 + 2 * entry], 0x0A);
    EXPECT_EQ(page[24 + 2 * entry], 0x0B);
    EXPECT_EQ(page[94 + 2 * (entry - 1)], entry);
  }
}

TEST_F(ImageTest, ObjectNeverLandsInAPageOfAnotherKind) {
  AddObject(0, {152, 1, 0}, 0xD3, kPlain, 0, {0x0101});
  AddObject(1, {4, 1, 0}, 0xD3, kPlain, 1, {0x0102});

  ASSERT_EQ(Build(), ImageBuildResult::Built);

  ASSERT_EQ(CountModulePages(*image), 2);
  // The function group object in record 0 gets page 0 and the output in record 1 gets page 1. The
  // 0x11 checked at byte 23 below is the high byte of 0x1105.
  EXPECT_EQ(Page(0)[5], 152);
  EXPECT_EQ(Page(1)[5], 4);
  EXPECT_EQ(Page(1)[23], 0);  // only the first page carries the physical address
  EXPECT_EQ(Page(0)[23], 0x11);
}

TEST_F(ImageTest, NotifiableObjectsTransmitByTheirChoice) {
  AddObject(0, kOutput1Switch, 0x0F, ObjectClass::Notifiable, 0, {});
  AddObject(1, {4, 1, 1}, 0x4F, ObjectClass::Notifiable, 1, {});
  AddObject(2, {4, 1, 2}, 0x4F, ObjectClass::Notifiable, 300, {});
  // The matrix choice overrides the transmit bit 0x40: record 0 goes from 0x0F to 0x4F, and record
  // 1 goes from 0x4F to 0x0F.
  data->notify.set(kOutput1Switch, true);
  data->notify.set({4, 1, 1}, false);
  // Zeroed so that the entries written at references 0 and 1 are visible.
  data->flagTable.fill(0);

  ASSERT_EQ(Build(), ImageBuildResult::Built);

  EXPECT_EQ(data->blob.record(0).flags(), 0x4F);
  EXPECT_EQ(data->blob.record(1).flags(), 0x0F);
  EXPECT_EQ(data->flagTable[0], 0x4F);
  EXPECT_EQ(data->flagTable[1], 0x0F);
  EXPECT_EQ(data->blob.record(2).flags(), 0x0F);  // its reference has no flag entry
}

TEST_F(ImageTest, OutputTypeCodesFollowTheCombosItems) {
  struct Row {
    int output;  // 1..16
    int item;
    std::uint8_t code;
  };
  // The same item maps to different codes on different outputs. For example, item 3 gives 4 on
  // output 9, 5 on output 3 and 0xFF on output 2, and no selection gives 0xFF.
  const Row rows[] = {{1, 0, 0}, {9, 1, 1}, {1, 2, 3},    {9, 3, 4},     {1, 4, 5}, {3, 2, 3},
                      {3, 3, 5}, {2, 2, 5}, {2, 3, 0xFF}, {4, -1, 0xFF}, {15, 1, 1}};
  // Rows run in order on one configuration, so earlier combos stay set; only the row's own output
  // byte is checked.
  for (const Row& row : rows) {
    SetComboItem(row.output, row.item);
    ASSERT_EQ(Build(), ImageBuildResult::Built);
    // With no objects there is no module page, so page 1 is the parameter page and output n's code
    // is at OutputTypeCodes + n - 1.
    EXPECT_EQ(Page(1)[ParameterPage::OutputTypeCodes + row.output - 1], row.code)
        << "output " << row.output << " item " << row.item;
  }
}

}  // namespace
