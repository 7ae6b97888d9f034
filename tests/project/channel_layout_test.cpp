// Channel-type item lists, the item-to-type rule and the objects each channel
// type and function block owns, checked against the object table and the names.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/project/object_names.h"
#include "ostrel/project/object_table.h"

using namespace project;

namespace {

// Copies only the display texts of the items ChannelTypeItems gives for a channel, so whole lists
// can be compared with EXPECT_EQ; a channel outside the table yields an empty vector, as the last
// two checks below require.
std::vector<std::string> ItemTexts(int channel) {
  std::vector<std::string> texts;
  for (const ChannelTypeItem& item : ChannelTypeItems(channel)) texts.emplace_back(item.text);
  return texts;
}

// Channel n shows as Combo n+1. Channels 0 and 8 (O1 and O9) offer the fan-coil list. Other
// outputs below 16 alternate between the pair-start list on even channels and the shorter pair-end
// list on odd ones. Inputs from 16 on do the same with the dimmer lists; e.g. channel 17 (I2) is
// odd and gets "<NA>", "Binary", "Dimmer".
TEST(ChannelTypeTest, CombosOfferTheItemsOfTheirPlace) {
  using Items = std::vector<std::string>;
  const Items fanCoilPlace{"<NA>", "Binary ", "Blinds", "Fancoil", "Therm. Valve"};
  const Items pairStart{"<NA>", "Binary", "Blinds", "Therm. Valve"};
  const Items pairEnd{"<NA>", "Binary", "Therm. Valve"};
  const Items inputPairStart{"<NA>", "Binary", "Blinds", "Dimmer"};
  const Items inputPairEnd{"<NA>", "Binary", "Dimmer"};
  for (int channel = 0; channel < kChannelCount; ++channel) {
    SCOPED_TRACE("Combo" + std::to_string(channel + 1));
    if (channel == 0 || channel == 8)
      EXPECT_EQ(ItemTexts(channel), fanCoilPlace);
    else if (channel < 16)
      EXPECT_EQ(ItemTexts(channel), channel % 2 == 0 ? pairStart : pairEnd);
    else
      EXPECT_EQ(ItemTexts(channel), channel % 2 == 0 ? inputPairStart : inputPairEnd);
  }
  // Both a negative channel and the first index past the inputs return no items instead of
  // failing.
  EXPECT_TRUE(ItemTexts(-1).empty());
  EXPECT_TRUE(ItemTexts(32).empty());
}

// The stored type code by the arithmetic rule, against which the item lists
// are checked item by item.
int RuleTypeCode(int channel, int item) {
  // Outputs are the first 16 channels; every output list starts with "<NA>" and "Binary", so items
  // 0 and 1 always keep their index.
  if (channel < 16) {
    // Channels 0 and 8 list every output type, so the index is the code itself; item 4 "Therm.
    // Valve" stores 4.
    if (channel % 8 == 0) return item;
    // Odd outputs lack Blinds and Fancoil, so their item 2 "Therm. Valve" stores 2 + 2 = 4.
    if (channel % 2 == 1) return item > 1 ? item + 2 : item;
    // Even outputs other than 0 and 8 lack only Fancoil, so item 3 "Therm. Valve" stores 3 + 1 = 4
    // while "Blinds" keeps 2.
    return item > 2 ? item + 1 : item;
  }
  // Inputs count from 16; odd inputs lack Blinds, so their item 2 "Dimmer" stores 3, the same code
  // as item 3 on an even input.
  const int input = channel - 16;
  return input % 2 == 1 && item == 2 ? 3 : item;
}

// ChannelTypeOf must give a type for every listed index of every channel, and StoredTypeCode of
// that type must equal RuleTypeCode, so the item lists, the type mapping and the stored codes
// cannot drift apart.
TEST(ChannelTypeTest, EveryItemNormalisesAsTheStoredTypeRuleSays) {
  for (int channel = 0; channel < kChannelCount; ++channel)
    for (int item = 0; item < static_cast<int>(ChannelTypeItems(channel).size()); ++item) {
      const auto type = ChannelTypeOf(channel, item);
      ASSERT_TRUE(type.has_value());
      EXPECT_EQ(StoredTypeCode(*type), RuleTypeCode(channel, item))
          << "channel " << channel << " item " << item;
    }
}

// ChannelTypeOf turns a channel and a combo item index into a type. The result is empty for a
// negative index, an index past that channel's items or a channel past the table, while item 0 is
// a real type, None.
TEST(ChannelTypeTest, ItemIndexGivesTheTypeOfItsPlace) {
  struct Case {
    int channel;
    int item;
    std::optional<ChannelType> type;
  };
  // The same item index means different types by place: item 2 is ThermValve on the odd O2, Blinds
  // on O3 and I1, and Dimmer on I2.
  const Case cases[] = {
      {1, 2, ChannelType::ThermValve},  // O2
      {2, 2, ChannelType::Blinds},      // O3
      {2, 3, ChannelType::ThermValve},
      {0, 3, ChannelType::Fancoil},  // O1
      {8, 4, ChannelType::ThermValve},
      {17, 2, ChannelType::Dimmer},  // I2
      {16, 2, ChannelType::Blinds},  // I1
      {16, 3, ChannelType::Dimmer},
      {0, 0, ChannelType::None},
      {0, -1, std::nullopt},  // no selection: no type
      {1, 3, std::nullopt},   // past the items
      {31, 3, std::nullopt},
      {32, 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChannelTypeOf(c.channel, c.item), c.type) << c.channel << "/" << c.item;
}

// RowFamilyOf places a channel of a given type in a row family and gives its index there, counted
// differently per family. Channel 14 Blinds is blind pair 14 / 2 = 7, channel 8 Fancoil is fan
// coil 1, and channel 15 ThermValve keeps 15. Channel 31 Binary is input 31 − 16 = 15, channel 18
// Blinds is input pair (18 − 16) / 2 = 1, and channel 19 Dimmer is input 3. None, a type the place
// does not offer, and channel 32 all give no family.
TEST(ChannelObjectLayoutTest, ChannelTypesFindTheirRowFamily) {
  struct Case {
    int channel;
    ChannelType type;
    std::optional<RowFamilyPlace> place;
  };
  const Case cases[] = {
      {5, ChannelType::Binary, RowFamilyPlace{RowFamily::BinaryOutput, 5}},
      {14, ChannelType::Blinds, RowFamilyPlace{RowFamily::BlindOutput, 7}},
      {8, ChannelType::Fancoil, RowFamilyPlace{RowFamily::FanCoil, 1}},
      {15, ChannelType::ThermValve, RowFamilyPlace{RowFamily::Valve, 15}},
      {31, ChannelType::Binary, RowFamilyPlace{RowFamily::BinaryInput, 15}},
      {18, ChannelType::Blinds, RowFamilyPlace{RowFamily::BlindInput, 1}},
      {19, ChannelType::Dimmer, RowFamilyPlace{RowFamily::DimmerInput, 3}},
      {3, ChannelType::None, std::nullopt},
      {3, ChannelType::Dimmer, std::nullopt},
      {20, ChannelType::Fancoil, std::nullopt},
      {32, ChannelType::Binary, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RowFamilyOf(c.channel, c.type), c.place) << c.channel;
}

// Every row of every channel names an object with a default name, the first
// channel's as listed, and no two channels of a family share an object.
TEST(ChannelObjectLayoutTest, RowsNameDistinctObjectsWithDefaultNames) {
  // The default names are filled into a local table; each row key below is looked up in
  // names.defaultNames.
  ObjectNameTables names;
  FillDefaultObjectNames(names);
  // The names each family's channel 0 must carry, in the order of its layout rows; the list length
  // also fixes how many rows the layout must have.
  const std::map<RowFamily, std::vector<std::string>> firstChannel = {
      {RowFamily::BinaryOutput,
       {"Output 01", "Output 01 Status", "Output 01 ScriptBit", "Output 01 ScriptByte",
        "Output 01 ScriptWord"}},
      {RowFamily::BlindOutput,
       {"Motor 1 Move", "Motor 1 Stop", "Motor 1 Value", "Motor 1 Status", "Motor 1 ScriptBit",
        "Motor 1 ScriptByte", "Motor 1 ScriptWord", "Motor 1 Direction"}},
      {RowFamily::FanCoil,
       {"Fan 1 Speed 1", "Fan 1 Speed 1 Status", "Fan 1 Speed 2", "Fan 1 Speed 2 Status",
        "Fan 1 Speed 3", "Fan 1 Speed 3 Status", "Fan 1 Mode", "Fan 1 Mode Status",
        "Fan 1 ScriptBit", "Fan 1 ScriptByte", "Fan 1 ScriptWord"}},
      {RowFamily::Valve,
       {"Valve 01 Pwm", "Valve 01", "Valve 01 ScriptBit", "Valve 01 ScriptByte",
        "Valve 01 ScriptWord"}},
      {RowFamily::BinaryInput,
       {"Input 01", "Input 01 ScriptBit", "Input 01 ScriptByte", "Input 01 ScriptWord"}},
      {RowFamily::DimmerInput,
       {"Input 01", "Input 01 Dimming", "Input 01 ScriptBit", "Input 01 ScriptByte",
        "Input 01 ScriptWord"}},
      {RowFamily::BlindInput,
       {"Input Blind 1 Stop", "Input Blind 1 Move", "Motor 1 ScriptBit", "Motor 1 ScriptByte",
        "Motor 1 ScriptWord"}},
  };
  for (const auto& [family, expected] : firstChannel) {
    const RowFamilyLayout& layout = LayoutOf(family);
    // LayoutOf must hand back the layout of the family asked for, and its row count must match the
    // listed names before rows index into them.
    ASSERT_EQ(layout.family, family);
    ASSERT_EQ(layout.rows.size(), expected.size());
    // Collects the object numbers used across all channels and rows of one family; a failed insert
    // means two rows of the family would share a number.
    std::set<std::uint8_t> numbers;
    for (int index = 0; index < layout.channels; ++index)
      for (int row = 0; row < static_cast<int>(layout.rows.size()); ++row) {
        const ObjectKey key = RowObjectKey(family, index, row);
        EXPECT_TRUE(numbers.insert(key.number).second)
            << "family " << int(family) << " index " << index << " row " << row;
        // Every row of every channel, not just the first, must resolve to a non-empty default
        // name.
        EXPECT_FALSE(names.defaultNames.lookup(key).empty()) << int(key.number);
        if (index == 0) {
          EXPECT_EQ(names.defaultNames.lookup(key), expected[row]);
        }
      }
  }
  // The second fan coil and the second blind-input pair have their own objects.
  EXPECT_EQ(names.defaultNames.lookup(RowObjectKey(RowFamily::FanCoil, 1, 7)), "Fan 2 Mode Status");
  EXPECT_EQ(names.defaultNames.lookup(RowObjectKey(RowFamily::BlindInput, 1, 1)),
            "Input Blind 2 Move");
}

// One allocated object as read back from the table; name is set only in expected lists, where it
// labels the trace, and is never compared.
struct Record {
  std::uint16_t slot;
  ObjectKey key;
  const char* name;
  std::uint8_t flags;
  std::uint8_t objectClass;
};

// Allocates the created rows of one channel as the type change does, under
// their default names, into an empty table.
std::vector<Record> AllocateCreatedRows(RowFamily family, int index) {
  // A fresh ProjectData supplies the empty object table and its own name tables; the default names
  // must be filled before the lookups below.
  auto data = std::make_unique<ProjectData>();
  FillDefaultObjectNames(data->names);
  const RowFamilyLayout& layout = LayoutOf(family);
  for (int row = 0; row < static_cast<int>(layout.rows.size()); ++row) {
    const ObjectRowSpec& spec = layout.rows[row];
    // Rows whose spec is not marked created are left out, as a type change leaves them; the
    // script-row check below shows these are exactly three per family.
    if (!spec.created) continue;
    const ObjectKey key = RowObjectKey(family, index, row);
    // Each created row goes into its spec's range under its default name and flags; a failed
    // allocation fails the test but the loop goes on.
    EXPECT_TRUE(AllocateObject(data->blob, spec.range, key, data->names.defaultNames.lookup(key),
                               spec.flags));
  }
  std::vector<Record> records;
  // Scans every slot in ascending order, so records come out ordered by slot rather than by layout
  // row, which is the order ExpectRecords compares.
  for (std::uint16_t slot = 0; slot < kObjectSlotCount; ++slot) {
    ObjectRecord record = data->blob.record(slot);
    if (record.isFree()) continue;
    records.push_back({slot, record.key(), nullptr, record.flags(), record.objectClass()});
    EXPECT_EQ(record.inUse(), 1);
    // Each occupied slot must be marked in use and must hold the default name of the key it
    // stores.
    EXPECT_EQ(record.name(), data->names.defaultNames.lookup(record.key()));
  }
  return records;
}

// Checks the count first, then compares record by record in order; slot, key, flags and class must
// all match, and the expected name only labels failures.
void ExpectRecords(const std::vector<Record>& actual, const std::vector<Record>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(actual[i].slot, expected[i].slot);
    EXPECT_EQ(actual[i].key, expected[i].key);
    EXPECT_EQ(actual[i].flags, expected[i].flags);
    EXPECT_EQ(actual[i].objectClass, expected[i].objectClass);
  }
}

// Records come back by slot: Direction, the last layout row with number 60, sits in slot 2 after
// Move and Stop, while Value and Status land in slots 128 and 129.
TEST(ChannelObjectLayoutTest, BlindsOnFirstOutputAllocateTheirFiveObjects) {
  ExpectRecords(AllocateCreatedRows(RowFamily::BlindOutput, 0),
                {{0, {4, 3, 0}, "Motor 1 Move", 0xB7, 0},
                 {1, {4, 3, 1}, "Motor 1 Stop", 0xB7, 0},
                 {2, {4, 3, 60}, "Motor 1 Direction", 0x4F, 1},
                 {128, {4, 3, 2}, "Motor 1 Value", 0xB7, 0},
                 {129, {4, 3, 3}, "Motor 1 Status", 0x4F, 1}});
}

// The same layouts at other indexes: blind pair 7 shifts its four numbers by 4 × 7 = 28 and its
// direction from 60 to 67, dimmer input 2 gives numbers 2 and 42, and valve 3 gives 7 and 6 under
// first key field 153.
TEST(ChannelObjectLayoutTest, OtherTypesAllocateInTheirRanges) {
  // Blinds on O15: numbers 28..31 and direction 67.
  ExpectRecords(AllocateCreatedRows(RowFamily::BlindOutput, 7),
                {{0, {4, 3, 28}, "move", 0xB7, 0},
                 {1, {4, 3, 29}, "stop", 0xB7, 0},
                 {2, {4, 3, 67}, "direction", 0x4F, 1},
                 {128, {4, 3, 30}, "value", 0xB7, 0},
                 {129, {4, 3, 31}, "status", 0x4F, 1}});
  // A dimmer on I3: its switch object and the four-bit dimming object.
  ExpectRecords(AllocateCreatedRows(RowFamily::DimmerInput, 2),
                {{0, {4, 2, 2}, "switch", 0xF7, 0}, {199, {4, 2, 42}, "dimming", 0xC4, 0}});
  // A thermal valve: the one-byte PWM object with flags 0xFF and the switch.
  ExpectRecords(AllocateCreatedRows(RowFamily::Valve, 3),
                {{0, {153, 0, 7}, "valve", 0x4F, 1}, {128, {153, 0, 6}, "pwm", 0xFF, 0}});
  // The second blind-input pair creates only its stop and move rows, numbers 18 and 19, in slots 0
  // and 1 with the same flags.
  ExpectRecords(AllocateCreatedRows(RowFamily::BlindInput, 1),
                {{0, {4, 2, 18}, "stop", 0xC4, 0}, {1, {4, 2, 19}, "move", 0xC4, 0}});
}

// For every family, the rows a type change does not create carry zero flags and come in the order
// one bit, one byte, two bytes, exactly three of them; created rows are skipped before counting.
TEST(ChannelObjectLayoutTest, ScriptRowsAreNeverCreatedByTheType) {
  for (int f = 0; f < kRowFamilyCount; ++f) {
    int scripts = 0;
    for (const ObjectRowSpec& spec : LayoutOf(static_cast<RowFamily>(f)).rows) {
      if (spec.created) continue;
      EXPECT_EQ(spec.flags, 0);
      EXPECT_EQ(spec.range, scripts == 0   ? ObjectRange::OneBit
                            : scripts == 1 ? ObjectRange::OneByte
                                           : ObjectRange::TwoByte);
      ++scripts;
    }
    EXPECT_EQ(scripts, 3) << "family " << f;
  }
}

// FunctionBlockIoObject maps a block type, one of its inputs or outputs, the selected item and the
// timer kind to an offset in the block with its range and flags, or to nothing. Input 1 uses
// offsets 0 to 2, input 2 starts at 3, the output at 6, and the counter limit uses 5. Timer kind 1
// shifts input 1 so item 0 is the byte at offset 1. Constants such as "Ct 1", a negative item, or
// an input the type lacks give nothing.
TEST(FunctionBlockObjectTest, ItemsSelectTheObjectOfTheirSize) {
  using T = FunctionBlockType;
  using Io = BlockIo;
  struct Case {
    T type;
    Io io;
    int item;
    int timerKind;
    std::optional<int> offset;
    // Range and flags only matter when offset is set; rows expecting nothing leave these defaults.
    ObjectRange range = ObjectRange::OneBit;
    std::uint8_t flags = 0;
  };
  const Case cases[] = {
      {T::Logic, Io::Input1, 0, -1, 0, ObjectRange::OneBit, 0xF7},
      {T::Logic, Io::Input1, 2, -1, 2, ObjectRange::TwoByte, 0xF7},
      {T::Logic, Io::Input1, 3, -1, std::nullopt},  // "Ct 1"
      {T::Logic, Io::Input2, 1, -1, 4, ObjectRange::OneByte, 0xF7},
      {T::Logic, Io::Output, 2, -1, 8, ObjectRange::TwoByte, 0x4F},
      {T::Logic, Io::Output, -1, -1, std::nullopt},
      {T::Timer, Io::Input1, 0, 0, 0, ObjectRange::OneBit, 0xF7},
      {T::Timer, Io::Input1, 0, 1, 1, ObjectRange::OneByte, 0xF7},  // PWM starts at "Byte"
      {T::Timer, Io::Input1, 1, 1, 2, ObjectRange::TwoByte, 0xF7},
      {T::Timer, Io::Input1, 2, 1, std::nullopt},  // "Var 1"
      {T::Timer, Io::Input1, 2, 2, 2, ObjectRange::TwoByte, 0xF7},
      {T::Timer, Io::Input2, 0, 0, 4, ObjectRange::OneByte, 0xFF},
      {T::Timer, Io::Input2, 2, 0, std::nullopt},
      {T::Timer, Io::Output, 0, 0, 6, ObjectRange::OneBit, 0x4F},
      {T::Counter, Io::Input2, 0, -1, 3, ObjectRange::OneBit, 0xF7},  // its one item: its bit
      {T::Counter, Io::Input2, -1, -1, std::nullopt},                 // no item
      {T::Counter, Io::CounterLimit, 1, -1, 5, ObjectRange::TwoByte, 0xFF},
      {T::Counter, Io::CounterLimit, 2, -1, std::nullopt},  // "CT_1"
      {T::None, Io::Input1, 0, -1, std::nullopt},
      {T::Logic, Io::CounterLimit, 0, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << int(c.type) << "/" << int(c.io) << "/" << c.item << "/" << c.timerKind);
    const auto object = FunctionBlockIoObject(c.type, c.io, c.item, c.timerKind);
    // Presence must agree before any field is read, and rows expecting nothing stop there.
    ASSERT_EQ(object.has_value(), c.offset.has_value());
    if (!object) continue;
    EXPECT_EQ(object->offset, *c.offset);
    EXPECT_EQ(object->range, c.range);
    EXPECT_EQ(object->flags, c.flags);
  }
  // Block 2 of the first group as a PWM timer with a "Byte" first input.
  const auto pwm = FunctionBlockIoObject(T::Timer, Io::Input1, 0, kTimerPwmKind);
  // The expected numbers fit block × 9 + offset with the group as the middle field: block 1 at
  // offset 1 gives 10, and block 2 of group 2 at offset 8 gives 2 × 9 + 8 = 26.
  EXPECT_EQ(FunctionBlockObjectKey(0, 1, pwm->offset), (ObjectKey{152, 0, 10}));
  EXPECT_EQ(FunctionBlockObjectKey(2, 2, 8), (ObjectKey{152, 2, 26}));
}

}  // namespace
