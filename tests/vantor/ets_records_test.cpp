// List records, list-B texts, flags octets and the program's path.
#include "vantor/ets_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "vantor/exchange_blocks.h"
#include "vantor/program_path.h"

namespace {

// Each case is written into record 3 of a buffer filled with 0xAA. The number is printed plus one
// as an unsigned 32-bit value, so -1 gives "0" and -2 wraps to 4294967295. A missing name gives
// "EMPTY". The 30-character name is cut so the whole record is 24 characters: "12-" plus 21
// letters.
TEST(EtsRecords, ListBRecordsAreNumberPlusOneAndNameCutTo24) {
  struct Case {
    std::int32_t number;
    std::optional<std::string_view> name;
    const char* record;
  };
  const Case cases[] = {
      {4, "Switch", "5-Switch"},
      {4, std::nullopt, "EMPTY"},
      {0, "", "1-"},
      {-1, "Switch", "0-Switch"},
      {-2, "Switch", "4294967295-Switch"},
      {11, "abcdefghijklmnopqrstuvwxyz1234", "12-abcdefghijklmnopqrstu"},
  };
  std::vector<std::uint8_t> records(PayloadSize::EtsObjectList, 0xAA);
  for (const Case& c : cases) {
    StoreRecord(records, 3, ListBRecordText(c.number, c.name));
    EXPECT_EQ(RecordText(records, 3), c.record);
    // The last byte of record 2 and the first byte of record 4 stay 0xAA, so StoreRecord writes
    // only inside record 3's kListEntrySize slot.
    EXPECT_EQ(records[2 * kListEntrySize + kListEntrySize - 1], 0xAA);  // neighbours untouched
    EXPECT_EQ(records[4 * kListEntrySize], 0xAA);
  }
}

TEST(EtsRecords, RecordWithoutNulEndsAtItsSize) {
  // With no NUL anywhere, the text of record 511 stops at the slot size. 511 is the last record:
  // 12800 bytes of list B divided by 25 per record gives 512 records.
  std::vector<std::uint8_t> records(PayloadSize::EtsObjectList, 'x');
  EXPECT_EQ(RecordText(records, 511).size(), kListEntrySize);
}

TEST(EtsRecords, NameOfListBRecordFollowsTheFirstDash) {
  // The text is split at the first dash only, so later dashes stay in the name. With no dash, or
  // nothing after the dash, the name is empty.
  EXPECT_EQ(NameOfListBRecord("12-Light-Kitchen"), "Light-Kitchen");
  EXPECT_EQ(NameOfListBRecord("EMPTY"), "");
  EXPECT_EQ(NameOfListBRecord("5-"), "");
}

TEST(EtsRecords, FlagsOctetBothWays) {
  // communication, write, update and priority 2 read as 0x96
  EXPECT_EQ(FlagBits({true, false, true, false, true}) | PriorityBits(2), 0x96);
  // Priorities 0 to 3 map to the bits 3, 1, 2 and 0. A priority out of range, here 7, gives 0.
  const std::uint32_t priorities[] = {0, 1, 2, 3, 7};
  const std::uint8_t bits[] = {3, 1, 2, 0, 0};
  for (std::size_t i = 0; i < std::size(priorities); ++i)
    EXPECT_EQ(PriorityBits(priorities[i]), bits[i]);

  const KnxObjectFlags f =
      FlagsOfOctet(0x4F);  // communication, read, transmit; priority bits ignored
  EXPECT_TRUE(f.communication);
  EXPECT_TRUE(f.read);
  EXPECT_FALSE(f.write);
  EXPECT_TRUE(f.transmit);
  EXPECT_FALSE(f.update);
  for (int octet = 0; octet < 256; ++octet) {
    const auto o = static_cast<std::uint8_t>(octet);
    // The five flags live in the bits of 0xDC, so a round trip keeps exactly those bits. For
    // example 0x4F comes back as 0x4C.
    EXPECT_EQ(FlagBits(FlagsOfOctet(o)), o & 0xDC);
  }
}

// A trailing slash adds no second separator, and "/" alone works. A 255-character folder is
// accepted and 256 characters is too long. The 300-character relative folder is reported as
// relative, so the absolute check comes before the length check. Unset and empty are both reported
// as relative.
TEST(ProgramPath, BaggageFolderOnlyUnderAnAbsoluteFolder) {
  struct Case {
    std::optional<std::string> folder;
    std::optional<std::string> path;
    std::string problem;  // why there is no path
  };
  const std::string relative = "COMMONPROGRAMFILES is not an absolute folder";
  const std::string tooLong = "COMMONPROGRAMFILES is longer than 255 characters";
  const std::string longest = "/" + std::string(254, 'a');
  const Case cases[] = {
      {"/opt/common", "/opt/common/EIBA sc/Baggage/131/ostrel", ""},
      {"/opt/common/", "/opt/common/EIBA sc/Baggage/131/ostrel", ""},
      {"/", "/EIBA sc/Baggage/131/ostrel", ""},
      {longest, longest + "/EIBA sc/Baggage/131/ostrel", ""},
      {std::nullopt, std::nullopt, relative},
      {"", std::nullopt, relative},
      {"common", std::nullopt, relative},
      {"./x", std::nullopt, relative},
      {"/" + std::string(255, 'a'), std::nullopt, tooLong},
      {"/" + std::string(4000, 'a'), std::nullopt, tooLong},
      {std::string(300, 'a'), std::nullopt, relative},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder.value_or("<unset>"));
    EXPECT_EQ(ProgramPath(c.folder, 131), c.path);
    EXPECT_EQ(CommonProgramFilesProblem(c.folder), c.problem);
  }
}

}  // namespace
