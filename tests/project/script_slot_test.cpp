// The script slots: header and text bytes of each output type's scripts, the
// 21-slot limit, over-long texts and a load followed by a store.
#include "ostrel/project/script_slot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ostrel/project/object_table.h"
#include "ostrel/project/output_scripts.h"
#include "ostrel/project/script_store.h"

using namespace project;

namespace {

using enum ScriptMemo;

// Rows that need a clean project assign `data = ProjectData{}` rather than rely on a new fixture.
struct ScriptSlotTest : ::testing::Test {
  ProjectData data;

  // Creates the script objects of `output` as a ticked script row would.
  void AddScriptObjects(int output, ChannelType type) {
    // Every typed output tested here has script owners, so an empty result fails the test at once.
    // Each owner's object is allocated with kScriptObjectFlags.
    const auto owners = ScriptOwnersOf(output, type);
    ASSERT_TRUE(owners);
    for (const ScriptOwner& owner : *owners)
      ASSERT_TRUE(AllocateObject(data.blob, owner.range, owner.key, "s", kScriptObjectFlags));
  }

  std::uint8_t SlotByte(std::size_t slot, std::size_t offset) const {
    return data.blob.at(ScriptSlotStart(slot) + offset);
  }

  // The script slot area runs from BlobOffset::ScriptSlots to the end of the blob.
  std::vector<std::uint8_t> Area() const {
    return {data.blob.bytes.begin() + BlobOffset::ScriptSlots, data.blob.bytes.end()};
  }

  // LoadScripts takes only the type of each output, so the memo texts are reduced to their types
  // here.
  std::array<ChannelType, kOutputChannels> TypesOf(const ScriptMemoTexts& texts) {
    std::array<ChannelType, kOutputChannels> types{};
    for (std::size_t o = 0; o < types.size(); ++o) types[o] = texts[o].type;
    return types;
  }
};

TEST_F(ScriptSlotTest, EmptiedAreaHasFreeHeadersAndZeroTexts) {
  // 0x55 appears nowhere in an emptied slot, so any byte the store misses still shows 0x55.
  data.blob.bytes.fill(0x55);
  const ScriptMemoTexts none{};
  EXPECT_TRUE(StoreScripts(data, none).stored());
  for (std::size_t slot = 0; slot < kScriptSlotRecords; ++slot)
    for (std::size_t offset = 0; offset < kScriptSlotSize; ++offset)
      ASSERT_EQ(SlotByte(slot, offset), offset < ScriptSlotOffset::Text ? 0xFF : 0)
          << slot << ":" << offset;
  // The byte just before the area must keep its 0x55, so the store wrote nothing outside the area.
  EXPECT_EQ(data.blob.at(BlobOffset::ScriptSlots - 1), 0x55);
  EXPECT_EQ(data.ScriptSlotCount, 0);
  EXPECT_EQ(FindScriptSlot(data.blob, {{4, 1, 34}, 1}), kNoSlot);
}

TEST_F(ScriptSlotTest, EachOutputTypeStoresItsFourScriptsInOrder) {
  struct Row {
    int output;
    ChannelType type;
    std::uint8_t kind, subKind, firstNumber;
  };
  // The first object numbers follow each type's rule. Binary uses 34 + 3 * output, so output 15
  // gives 79. Valve uses 100 + 3 * output, so output 1 gives 103. Blinds use 34 + 3 * (output /
  // 2), so output 14 gives 55. Fan coil uses 16 + 3 * (output / 8), so output 8 gives 19.
  const Row rows[] = {
      {2, ChannelType::Binary, 4, 1, 40},  {4, ChannelType::Blinds, 4, 3, 40},
      {8, ChannelType::Fancoil, 4, 4, 19}, {1, ChannelType::ThermValve, 153, 0, 103},
      {0, ChannelType::Fancoil, 4, 4, 16}, {15, ChannelType::Binary, 4, 1, 79},
      {14, ChannelType::Blinds, 4, 3, 55}, {15, ChannelType::ThermValve, 153, 0, 145},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.output);
    data = ProjectData{};
    AddScriptObjects(row.output, row.type);
    ScriptMemoTexts texts{};
    texts[static_cast<std::size_t>(row.output)].type = row.type;
    ASSERT_TRUE(StoreScripts(data, texts).dropped.empty());
    EXPECT_EQ(data.ScriptSlotCount, 4);
    // The four scripts are stored in memo order. The first two share the first object, a one-bit
    // object with variants 1 and 0. The third uses number + 1 with range byte 1, and the fourth
    // uses number + 2 with range byte 3.
    const std::uint8_t numbers[] = {0, 0, 1, 2}, variants[] = {1, 0, 1, 1}, ranges[] = {0, 0, 1, 3};
    for (std::size_t slot = 0; slot < 4; ++slot) {
      const ObjectKey key{row.kind, row.subKind,
                          static_cast<std::uint8_t>(row.firstNumber + numbers[slot])};
      EXPECT_EQ(SlotByte(slot, ScriptSlotOffset::Kind), key.kind);
      EXPECT_EQ(SlotByte(slot, ScriptSlotOffset::SubKind), key.subKind);
      EXPECT_EQ(SlotByte(slot, ScriptSlotOffset::Number), key.number);
      EXPECT_EQ(SlotByte(slot, ScriptSlotOffset::ObjectSlot),
                FindObjectSlot(data.blob, static_cast<ObjectRange>(ranges[slot]), key));
      EXPECT_EQ(SlotByte(slot, ScriptSlotOffset::Unset), 0xFF);
      EXPECT_EQ(SlotByte(slot, ScriptSlotOffset::Range), ranges[slot]);
      EXPECT_EQ(SlotByte(slot, ScriptSlotOffset::Variant), variants[slot]);
      EXPECT_EQ(SlotByte(slot, ScriptSlotOffset::Present), 1);
      EXPECT_EQ(ScriptSlotText(data.blob, slot), "");
    }
    // Only four slots are used, so slot 4's header stays free.
    EXPECT_EQ(SlotByte(4, ScriptSlotOffset::Kind), 0xFF);
  }
}

TEST_F(ScriptSlotTest, OnlyScriptsOfExistingObjectsOfTypedOutputsAreStored) {
  AddScriptObjects(2, ChannelType::Binary);
  // With the one-bit object of output 2 gone, both scripts that share it, "p" and "b", are
  // dropped.
  DeleteObject(data, ObjectRange::OneBit, {4, 1, 40});
  AddScriptObjects(6, ChannelType::Binary);
  ScriptMemoTexts texts{};
  texts[2] = {ChannelType::Binary, {"p", "b", "byte", "word"}};
  texts[6] = {ChannelType::None, {"p", "b", "byte", "word"}};  // its objects stay, its type went
  texts[3] = {ChannelType::Blinds, {"x", "x", "x", "x"}};  // a pair's second output carries none
  StoreScripts(data, texts);
  // Only "byte" and "word" of output 2 remain. Output 6 is skipped because its type is None.
  // Output 3 is skipped because it is the second output of a blind pair.
  EXPECT_EQ(data.ScriptSlotCount, 2);
  EXPECT_EQ(ScriptSlotText(data.blob, 0), "byte");
  EXPECT_EQ(ScriptSlotText(data.blob, 1), "word");
}

TEST_F(ScriptSlotTest, TextsKeepTheirBytesAndLineBreaks) {
  AddScriptObjects(0, ChannelType::Binary);
  // The texts carry high bytes, CRLF line breaks and an empty text, so a byte-for-byte store and
  // load is checked.
  const std::string texts[] = {"IF param = 1\r\nON o1\r\nENDIF", "", "\x80 caf\xe9\r\n",
                               "a\r\n\r\n"};
  ScriptMemoTexts memos{};
  memos[0].type = ChannelType::Binary;
  std::copy(std::begin(texts), std::end(texts), memos[0].texts.begin());
  StoreScripts(data, memos);
  for (std::size_t slot = 0; slot < 4; ++slot) {
    const std::size_t text = ScriptSlotStart(slot) + ScriptSlotOffset::Text;
    EXPECT_TRUE(
        std::equal(texts[slot].begin(), texts[slot].end(), data.blob.bytes.begin() + text,
                   [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; }));
    // The rest of each record, up to the next slot's start, must be zero after the text.
    EXPECT_TRUE(std::all_of(data.blob.bytes.begin() + text + texts[slot].size(),
                            data.blob.bytes.begin() + ScriptSlotStart(slot + 1),
                            [](std::uint8_t b) { return b == 0; }));
  }
  const ScriptLoadResult loaded = LoadScripts(data, TypesOf(memos));
  for (std::size_t memo = 0; memo < 4; ++memo) {
    EXPECT_TRUE(loaded.outputs[0][memo].shown);
    EXPECT_EQ(loaded.outputs[0][memo].text, texts[memo]);
  }
}

TEST_F(ScriptSlotTest, LoadThenStoreLeavesTheAreaAsItWas) {
  ScriptMemoTexts memos{};
  for (int output : {0, 5, 9}) {
    const ChannelType type = output == 0 ? ChannelType::Fancoil : ChannelType::ThermValve;
    AddScriptObjects(output, type);
    memos[static_cast<std::size_t>(output)] = {
        type, {"ON o1\r\n", "OFF o1", "", "x = param\r\nIF x > 3\r\nON o2\r\nENDIF\r\n"}};
  }
  StoreScripts(data, memos);
  const std::vector<std::uint8_t> before = Area();
  // Three rounds of load followed by store must each leave the area byte-identical to the first
  // store. Slot order and the zeroed text tails must therefore come out the same every time.
  for (int round = 0; round < 3; ++round) {
    const ScriptLoadResult loaded = LoadScripts(data, TypesOf(memos));
    ScriptMemoTexts again{};
    for (std::size_t o = 0; o < again.size(); ++o) {
      again[o].type = memos[o].type;
      for (std::size_t m = 0; m < 4; ++m) again[o].texts[m] = loaded.outputs[o][m].text;
    }
    ASSERT_TRUE(StoreScripts(data, again).stored());
    EXPECT_EQ(Area(), before) << "round " << round;
  }
}

TEST_F(ScriptSlotTest, TwentyOneSlotsAreFilledAndTheRestIsNamed) {
  ScriptMemoTexts memos{};
  // Six binary outputs with four scripts each make 24 scripts, three more than the 21 slots.
  for (int output = 0; output < 6; ++output) {
    AddScriptObjects(output, ChannelType::Binary);
    memos[static_cast<std::size_t>(output)] = {ChannelType::Binary, {"a", "b", "c", "d"}};
  }
  const ScriptStoreResult stored = StoreScripts(data, memos);
  EXPECT_EQ(data.ScriptSlotCount, 21);
  // Outputs 1 to 5 fill slots 0 to 19. Slot 20 takes output 6's first script, object 34 + 3 * 5 =
  // 49.
  EXPECT_EQ(SlotByte(20, ScriptSlotOffset::Number), 34 + 3 * 5);  // output 6's power-on script
  EXPECT_EQ(SlotByte(21, ScriptSlotOffset::Kind), 0xFF);
  // Outputs are zero-based in ScriptName but one-based in the message, so output 5 shows as O6.
  const std::vector<ScriptName> dropped{{5, Bit}, {5, Byte}, {5, TwoBytes}};
  EXPECT_EQ(stored.dropped, dropped);

  const ScriptLoadResult loaded = LoadScripts(data, TypesOf(memos));
  EXPECT_EQ(loaded.unkept, dropped);
  EXPECT_EQ(UnkeptScriptsMessage(loaded.unkept),
            "Only 21 scripts can be stored. These scripts will not be kept:\r\n"
            "Bit Script O6\r\nByte Script O6\r\n2 Bytes Script O6");
  // A further put into the full area is refused with kNoSlot.
  EXPECT_EQ(PutScriptSlot(data, ObjectRange::OneBit, {{4, 1, 49}, 0}, "b"), kNoSlot);
}

TEST_F(ScriptSlotTest, OverlongTextIsRefusedWithoutTouchingTheArea) {
  AddScriptObjects(2, ChannelType::Binary);
  ScriptMemoTexts memos{};
  memos[2] = {ChannelType::Binary, {"old", "", "", ""}};
  StoreScripts(data, memos);
  const std::vector<std::uint8_t> before = Area();

  // This text is one byte over the limit, and the message below gives the limit as 2047.
  memos[2].texts[2] = std::string(kMaxScriptTextLength + 1, 'x');
  const ScriptStoreResult refused = StoreScripts(data, memos);
  EXPECT_FALSE(refused.stored());
  // Only the over-long script is listed; the whole store is refused and the area keeps its old
  // bytes.
  EXPECT_EQ(refused.tooLong, (std::vector<ScriptName>{{2, Byte}}));
  EXPECT_EQ(Area(), before);
  EXPECT_EQ(OverlongScriptMessage(refused.tooLong[0]),
            "Byte Script O3 is longer than 2047 characters and cannot be stored.");
  // PutScriptSlot refuses the same text on its own, again without writing.
  EXPECT_EQ(PutScriptSlot(data, ObjectRange::OneByte, {{4, 1, 41}, 1}, memos[2].texts[2]), kNoSlot);
  EXPECT_EQ(Area(), before);

  memos[2].texts[2].pop_back();  // the longest text that fits
  ASSERT_TRUE(StoreScripts(data, memos).stored());
  EXPECT_EQ(ScriptSlotText(data.blob, 2), memos[2].texts[2]);
  // Slot 3's header still has kind 4, so the longest text ended inside its own record.
  EXPECT_EQ(SlotByte(3, 0), 4);  // the text ended inside its own record
}

TEST_F(ScriptSlotTest, PutReplacesTheTextOfAUsedSlotAndKeepsItsHeader) {
  AddScriptObjects(1, ChannelType::ThermValve);
  ClearScriptSlots(data.blob);
  // The variant-1 put claims slot 0 first, so the variant-0 put of the same object takes slot 1.
  ASSERT_EQ(PutScriptSlot(data, ObjectRange::OneBit, {{153, 0, 103}, 1}, "a longer text"), 0);
  ASSERT_EQ(PutScriptSlot(data, ObjectRange::OneBit, {{153, 0, 103}, 0}, "bit"), 1);
  const std::vector<std::uint8_t> header(data.blob.bytes.begin() + ScriptSlotStart(0),
                                         data.blob.bytes.begin() + ScriptSlotStart(0) + 8);
  // A second put for the same key and variant finds slot 0 even with a different range argument.
  // It keeps the first 8 header bytes, replaces the text and zeroes the old tail: byte Text + 4
  // was "n" of "a longer text".
  EXPECT_EQ(PutScriptSlot(data, ObjectRange::TwoByte, {{153, 0, 103}, 1}, "new"), 0);
  EXPECT_EQ(ScriptSlotText(data.blob, 0), "new");
  EXPECT_EQ(SlotByte(0, ScriptSlotOffset::Text + 4), 0);
  EXPECT_TRUE(
      std::equal(header.begin(), header.end(), data.blob.bytes.begin() + ScriptSlotStart(0)));
  EXPECT_EQ(data.ScriptSlotCount, 2);
  // Object 107 was never allocated, so there is no slot to put into.
  EXPECT_EQ(PutScriptSlot(data, ObjectRange::OneBit, {{153, 0, 107}, 1}, "no object"), kNoSlot);
}

TEST_F(ScriptSlotTest, CountStopsAtTheFirstFreeSlot) {
  ClearScriptSlots(data.blob);
  // Slot 0 is free, so counting stops there and slot 3's kind byte is never counted.
  data.blob.at(ScriptSlotStart(3)) = 4;
  CountScriptSlots(data);
  EXPECT_EQ(data.ScriptSlotCount, 0);
}

TEST_F(ScriptSlotTest, LoadShowsTheMemosOfExistingObjectsOnly) {
  AddScriptObjects(4, ChannelType::Blinds);
  // Blinds output 4 keeps its one-bit object 40 and one-byte object 41, but loses the two-byte
  // object 42.
  DeleteObject(data, ObjectRange::TwoByte, {4, 3, 42});
  ClearScriptSlots(data.blob);
  ASSERT_EQ(PutScriptSlot(data, ObjectRange::OneBit, {{4, 3, 40}, 1}, "on"), 0);
  ASSERT_EQ(PutScriptSlot(data, ObjectRange::OneByte, {{4, 3, 41}, 1}, "byte"), 1);
  // Clearing Present on slot 1 makes that memo load as shown but disabled, with no text.
  data.blob.at(ScriptSlotStart(1) + ScriptSlotOffset::Present) = 0;
  std::array<ChannelType, kOutputChannels> types{};
  types[4] = ChannelType::Blinds;
  const ScriptLoadResult loaded = LoadScripts(data, types);
  const OutputScriptLoad& memos = loaded.outputs[4];
  struct Expected {
    bool shown, enabled;
    std::string text;
  };
  const Expected expected[] = {
      {true, true, "on"}, {true, true, ""}, {true, false, ""}, {false, true, ""}};
  for (std::size_t m = 0; m < 4; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(memos[m].shown, expected[m].shown);
    EXPECT_EQ(memos[m].enabled, expected[m].enabled);
    EXPECT_EQ(memos[m].text, expected[m].text);
  }
}

TEST_F(ScriptSlotTest, AFurtherScriptObjectIsWeighedAgainstTheObjectsThatExistNow) {
  std::array<ChannelType, kOutputChannels> types{};
  for (int output = 0; output < 5; ++output) {
    types[static_cast<std::size_t>(output)] = ChannelType::Binary;
    AddScriptObjects(output, ChannelType::Binary);
  }
  // ExistingScripts counts objects, not slots, so the cleared area does not lower its count. Five
  // binary outputs times 4 gives 20.
  ClearScriptSlots(data.blob);  // slots not yet rebuilt: a count of them would be stale
  EXPECT_EQ(ExistingScripts(data, types), 20);
  // A one-bit object carries two scripts, the one-byte and two-byte objects one each, and a
  // four-bit object none.
  EXPECT_EQ(ScriptSlotsNeeded(ObjectRange::OneBit), 2);
  EXPECT_EQ(ScriptSlotsNeeded(ObjectRange::OneByte), 1);
  EXPECT_EQ(ScriptSlotsNeeded(ObjectRange::TwoByte), 1);
  EXPECT_EQ(ScriptSlotsNeeded(ObjectRange::FourBit), 0);

  // Deleting the shared one-bit object removes two scripts, so 20 becomes 18.
  DeleteObject(data, ObjectRange::OneBit, {4, 1, 34});  // output 1's one-bit script row
  EXPECT_EQ(ExistingScripts(data, types), 18);
  types[4] = ChannelType::None;  // output 5's type went; its objects are not counted
  // Output 5's four remaining scripts stop counting once its type is None, so 18 becomes 14.
  EXPECT_EQ(ExistingScripts(data, types), 14);
}

}  // namespace
