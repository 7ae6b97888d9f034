// Allocation, naming, lookup and deletion of object records.
#include "ostrel/project/object_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace project;

namespace {

// Bundles the four arguments that AllocateObject takes.
struct Allocation {
  ObjectRange range;
  ObjectKey key;
  const char* name;
  std::uint8_t flags;
};

// `data` is declared before `blob`, and members are initialised in declaration order. That order
// is what lets `blob` bind to a ProjectData that already exists; swapping the two lines would bind
// the reference through a null pointer.
class ObjectTableTest : public ::testing::Test {
 protected:
  std::unique_ptr<ProjectData> data = std::make_unique<ProjectData>();
  DeviceBlob& blob = data->blob;

  // Fills `count` slots of `range` with distinct filler objects.
  void prefill(ObjectRange range, int count) {
    // Filler keys {9, 9, i} are distinct, so each one takes a new slot instead of updating the
    // previous filler. An ASSERT failure here leaves only this helper, so the caller's later
    // checks still run.
    for (int i = 0; i < count; ++i)
      ASSERT_TRUE(AllocateObject(blob, range, {9, 9, static_cast<std::uint8_t>(i)}, "filler", 0));
  }
};

// The cases show where each range starts: one-bit at slot 0, one-byte at 128, four-bit at 199 and
// two-byte at 239. With 71 fillers the one-byte range reaches 128 + 71 = 199, the same slot the
// four-bit range starts at. With 72 fillers that slot is taken, so four-bit moves on to 200. The
// class follows the flags and the range together. 0x4F gives 1. 0xD7 gives 3 in one-bit, 4 in
// one-byte and 6 in two-byte. 0xC4 and 0xB7 give 0.
TEST_F(ObjectTableTest, AllocateTakesFirstFreeSlotOfRangeAndSetsClass) {
  struct Case {
    const char* what;
    ObjectRange prefillRange;
    int prefillCount;
    Allocation allocation;
    std::uint16_t slot;
    std::uint8_t objectClass;
  };
  const Case cases[] = {
      {"one bit, notifiable",
       ObjectRange::OneBit,
       0,
       {ObjectRange::OneBit, {4, 1, 0}, "Output 01", 0x4F},
       0,
       1},
      {"one byte script",
       ObjectRange::OneBit,
       0,
       {ObjectRange::OneByte, {4, 1, 35}, "s", 0xD7},
       128,
       4},
      {"four bit", ObjectRange::OneBit, 0, {ObjectRange::FourBit, {4, 2, 40}, "d", 0xC4}, 199, 0},
      {"two byte script",
       ObjectRange::OneBit,
       0,
       {ObjectRange::TwoByte, {4, 1, 36}, "w", 0xD7},
       239,
       6},
      {"one bit script",
       ObjectRange::OneBit,
       0,
       {ObjectRange::OneBit, {4, 1, 34}, "b", 0xD7},
       0,
       3},
      {"other flags give class 0",
       ObjectRange::OneBit,
       0,
       {ObjectRange::OneBit, {4, 1, 2}, "x", 0xB7},
       0,
       0},
      {"one byte reaches slot 199",
       ObjectRange::OneByte,
       71,
       {ObjectRange::OneByte, {4, 1, 33}, "x", 0},
       199,
       0},
      {"four bit after a one-byte 199",
       ObjectRange::OneByte,
       72,
       {ObjectRange::FourBit, {4, 2, 41}, "x", 0},
       200,
       0},
      {"last two-byte slot is 254",
       ObjectRange::TwoByte,
       15,
       {ObjectRange::TwoByte, {4, 1, 37}, "x", 0},
       254,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture blob, so it is reset to free before each case.
    blob.fillFree();
    prefill(c.prefillRange, c.prefillCount);
    const Allocation& a = c.allocation;
    ASSERT_TRUE(AllocateObject(blob, a.range, a.key, a.name, a.flags));
    EXPECT_EQ(FindObjectSlot(blob, a.range, a.key), c.slot);
    ObjectRecord record = blob.record(c.slot);
    EXPECT_EQ(record.key(), a.key);
    EXPECT_EQ(record.bytes()[RecordOffset::Reserved], 0);
    EXPECT_EQ(record.name(), a.name);
    EXPECT_EQ(record.inUse(), 1);
    EXPECT_EQ(record.flags(), a.flags);
    EXPECT_EQ(record.objectClass(), c.objectClass);
    // Slot 255 lies in no range; no allocation in these cases ever reaches it.
    EXPECT_TRUE(blob.record(255).isFree());
  }
}

TEST_F(ObjectTableTest, RecordOfSlotLiesAtThirtyTwoTimesSlotInTheBlob) {
  // The blob travels byte for byte to ETS3 and into templates: check the bytes, not the view.
  ASSERT_TRUE(AllocateObject(blob, ObjectRange::TwoByte, {4, 1, 36}, "Word", 0xD7));
  // The record layout is the key in bytes 0 to 2, a reserved zero at 3, the 25-byte name field
  // from 4 to 28, then the in-use flag, the flags byte and the class at 29, 30 and 31.
  std::vector<std::uint8_t> expected = {4, 1, 36, 0, 'W', 'o', 'r', 'd'};
  expected.resize(29, 0);                         // rest of the 25-byte name field
  expected.insert(expected.end(), {1, 0xD7, 6});  // in use, flags, class
  // Slot 239 is the first two-byte slot, so its record starts at 239 * 32 = 7648.
  const std::size_t start = 239 * 32;
  EXPECT_EQ(std::vector<std::uint8_t>(blob.bytes.begin() + start, blob.bytes.begin() + start + 32),
            expected);
  // The neighbouring 0xFF bytes show that the write touched exactly this record's 32 bytes.
  EXPECT_EQ(blob.bytes[start - 1], 0xFF);
  EXPECT_EQ(blob.bytes[start + 32], 0xFF);
}

// Allocating a key that already exists reuses its slot. It sets in-use back to 1 after
// SetObjectInUse cleared it, and it recomputes the class from the new flags: 0xD7 in the one-bit
// range gives 3. Slot 2 staying free proves no new slot was taken.
TEST_F(ObjectTableTest, AllocateExistingKeyUpdatesItInPlace) {
  ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, {4, 1, 0}, "first", 0x4F));
  ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, {4, 1, 1}, "second", 0x4F));
  SetObjectInUse(blob, 0, 0);
  ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, {4, 1, 0}, "renamed", 0xD7));
  ObjectRecord record = blob.record(0);
  EXPECT_EQ(record.name(), "renamed");
  EXPECT_EQ(record.inUse(), 1);
  EXPECT_EQ(record.flags(), 0xD7);
  EXPECT_EQ(record.objectClass(), 3);
  EXPECT_TRUE(blob.record(2).isFree());
}

TEST_F(ObjectTableTest, AllocateIntoFullRangeChangesNothing) {
  // Sixteen fillers fill the two-byte slots 239 to 254, leaving no room in that range.
  prefill(ObjectRange::TwoByte, 16);
  const auto before = blob.bytes;
  EXPECT_FALSE(AllocateObject(blob, ObjectRange::TwoByte, {4, 1, 36}, "w", 0xD7));
  EXPECT_EQ(blob.bytes, before);
  EXPECT_TRUE(blob.record(255).isFree());
}

TEST_F(ObjectTableTest, SlotOfOverlapIsFoundFromBothRanges) {
  // The 71 fillers take slots 128 to 198, so the next one-byte object lands on slot 199, which the
  // four-bit range shares.
  prefill(ObjectRange::OneByte, 71);
  ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneByte, {4, 1, 33}, "x", 0));
  EXPECT_EQ(FindObjectSlot(blob, ObjectRange::FourBit, {4, 1, 33}), 199);
  EXPECT_TRUE(ObjectExists(blob, ObjectRange::FourBit, {4, 1, 33}));
  EXPECT_EQ(FindObjectSlot(blob, ObjectRange::OneBit, {4, 1, 33}), kNoSlot);
  EXPECT_FALSE(ObjectExists(blob, ObjectRange::TwoByte, {4, 1, 33}));
}

TEST_F(ObjectTableTest, NamesAreCutTo24Bytes) {
  struct Case {
    const char* text;
    const char* stored;
  };
  // The Windows-1252 literal is split after \xE9 because a hex escape keeps consuming hex digits.
  // "\xE9clairage" would read the "c" as part of the escape, and "\xE9e" the "e".
  const Case cases[] = {
      {"Kitchen", "Kitchen"},
      {"123456789012345678901234", "123456789012345678901234"},
      {"123456789012345678901234567890", "123456789012345678901234"},
      {"", ""},
      // Windows-1252 text: one byte per character, cut by bytes.
      {"\xC9tage \xE9"
       "clairage \xE0 l'entr\xE9"
       "e ext",
       "\xC9tage \xE9"
       "clairage \xE0 l'entr"},
  };
  // The old name is longer than every stored case except the full-length ones, so the zero check
  // below catches any old bytes a shorter rename leaves behind.
  ASSERT_TRUE(AllocateObject(blob, ObjectRange::TwoByte, {4, 1, 36}, "old name that is long", 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RenameObject(blob, {4, 1, 36}, c.text);  // found outside any given range
    ObjectRecord record = blob.record(239);
    EXPECT_EQ(record.name(), c.stored);
    // Every name byte after the stored text must be zero, up to the whole 25-byte field.
    for (std::size_t i = std::string(c.stored).size(); i < kNameFieldSize; ++i)
      EXPECT_EQ(record.bytes()[RecordOffset::Name + i], 0) << i;
    // Renaming by slot must cut the name exactly as renaming by key does.
    SetObjectName(blob, 239, c.text);
    EXPECT_EQ(blob.record(239).name(), c.stored);
  }
}

// {4, 1, 9} was never allocated, so the rename must write nothing at all.
TEST_F(ObjectTableTest, RenameOfMissingKeyChangesNothing) {
  ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, {4, 1, 0}, "a", 0));
  const auto before = blob.bytes;
  RenameObject(blob, {4, 1, 9}, "b");
  EXPECT_EQ(blob.bytes, before);
}

TEST_F(ObjectTableTest, DeleteFreesEveryDuplicateInRangeWithItsAssociations) {
  const ObjectKey key{4, 1, 5};
  for (std::uint16_t slot : {3, 7, 130}) {
    // The key is claimed straight onto slots 3, 7 and 130, bypassing AllocateObject, to make
    // duplicates that allocation would not create.
    blob.record(slot).claim(key);
    blob.record(slot).setInUse(1);
  }
  // The list index for a slot is slot + 1: map(4, 10) ties slot 3 to list entry 10.
  data->lists.indexB.map(4, 10);    // slot 3
  data->lists.indexB.map(8, 11);    // slot 7
  data->lists.indexB.map(131, 12);  // slot 130, other range
  // Entries 0 and 3 point at object 10 and entry 1 at 11. These are the one-bit duplicates. Entry
  // 2 points at 12, which belongs to slot 130 in the one-byte range. Entries 4 and 5 hold 0 and
  // 0xFFFF.
  const std::uint16_t objects[] = {10, 11, 12, 10, 0, 0xFFFF};
  for (std::size_t e = 0; e < std::size(objects); ++e)
    data->associations.set(e, objects[e], static_cast<std::uint16_t>(0x0900 + e));

  DeleteObject(*data, ObjectRange::OneBit, key);

  for (std::uint16_t slot : {3, 7}) {
    // A deleted record goes back to all 0xFF across its 32 bytes.
    for (std::uint8_t byte : blob.record(slot).bytes()) EXPECT_EQ(byte, 0xFF) << slot;
  }
  EXPECT_TRUE(blob.record(130).matches(key));
  // Only the entries tied to slots 3 and 7 are cleared, to 0xFFFF. Entry 2's group address 0x0902
  // is also kept.
  const std::uint16_t after[] = {0xFFFF, 0xFFFF, 12, 0xFFFF, 0, 0xFFFF};
  for (std::size_t e = 0; e < std::size(after); ++e)
    EXPECT_EQ(data->associations.object(e), after[e]) << e;
  EXPECT_EQ(data->associations.groupAddress(2), 0x0902);
}

TEST_F(ObjectTableTest, ObjectWithoutListEntryRemovesNoAssociation) {
  // Entry 0 is a real list entry: an unmapped slot must not hit its associations.
  data->lists.indexB.map(1, 0);
  data->associations.set(0, 0, 0x0901);
  ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, {4, 1, 0}, "slot 0", 0));
  ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, {4, 1, 1}, "slot 1", 0));
  DeleteObject(*data, ObjectRange::OneBit, {4, 1, 1});
  EXPECT_TRUE(blob.record(1).isFree());
  // Deleting slot 1 must leave entry 0 alone even though an unmapped slot could be mistaken for
  // entry 0.
  EXPECT_EQ(data->associations.object(0), 0);
  RemoveObjectAssociations(*data, 0);
  // Removing the associations of entry 0 clears every association whose object is 0.
  EXPECT_EQ(data->associations.object(0), 0xFFFF);
}

TEST_F(ObjectTableTest, GetObjectNameStartsFromDefaultAndEndsRecordNameAt24) {
  FillDefaultObjectNames(data->names);
  const ObjectNameTable& defaults = data->names.defaultNames;
  std::string output = "untouched";

  // With no record, GetObjectName returns false. When the last argument is false it leaves the
  // output untouched.
  EXPECT_FALSE(GetObjectName(blob, defaults, ObjectRange::OneBit, {4, 1, 0}, output, false));
  EXPECT_EQ(output, "untouched");
  // When the last argument is true, the output takes the default table's text even though the call
  // still returns false. A key with no default text gives "".
  EXPECT_FALSE(GetObjectName(blob, defaults, ObjectRange::OneBit, {4, 1, 0}, output, true));
  EXPECT_EQ(output, "Output 01");
  EXPECT_FALSE(GetObjectName(blob, defaults, ObjectRange::OneBit, {7, 1, 0}, output, true));
  EXPECT_EQ(output, "");

  ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, {4, 1, 0}, "Hall", 0x4F));
  // A record from a project may carry a 25th name byte.
  const std::string full(kNameFieldSize, 'n');
  // This fills all 25 bytes of the name field with 'n', so no terminator remains inside it.
  std::copy(full.begin(), full.end(), blob.record(0).bytes().begin() + RecordOffset::Name);
  EXPECT_TRUE(GetObjectName(blob, defaults, ObjectRange::OneBit, {4, 1, 0}, output, true));
  EXPECT_EQ(output, std::string(kMaxNameLength, 'n'));
  // The read gives 24 characters and also writes a zero into the record's 25th name byte.
  EXPECT_EQ(blob.record(0).bytes()[RecordOffset::Name + kMaxNameLength], 0);
}

}  // namespace
