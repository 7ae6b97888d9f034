// The channel settings in the parameter area: every field's bytes, the
// item-index type bytes, constants high byte first, the fields a channel's
// type owns, the renames, the scenes and the store that refuses all or nothing.
#include "ostrel/project/channel_parameters.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ostrel/project/number_text.h"
#include "ostrel/project/object_table.h"
#include "tests/project/fake_parameter_controls.h"

using namespace project;

namespace {

using V = WindowValue;

// One thing the user set in the window.
struct Setting {
  // The control a setting targets, turned into a map key by FakeControls::KeyOf.
  ControlId control;
  // Item index used only for What::Item; the other kinds leave it at -1.
  int item = -1;
  std::string text;
  // Chooses which of the three fake-control maps ApplyTo writes; the fields the other kinds use
  // are ignored.
  enum class What { Item, Text, Tick } what;

  // Writes the setting into the matching map. For items and texts a later setting on the same
  // control replaces an earlier one, and ticks are only ever added.
  void ApplyTo(FakeControls& controls) const {
    const std::string key = FakeControls::KeyOf(control);
    if (what == What::Item) controls.items[key] = item;
    if (what == What::Text) controls.texts[key] = text;
    if (what == What::Tick) controls.ticked.insert(key);
  }
};
Setting Item(ControlId control, int item) {
  return {std::move(control), item, {}, Setting::What::Item};
}
Setting Text(ControlId control, std::string text) {
  return {std::move(control), -1, std::move(text), Setting::What::Text};
}
Setting Tick(ControlId control) { return {std::move(control), -1, {}, Setting::What::Tick}; }
// Combo numbers count from 1 as in the window, so Combo(5) is channel 4, output 5.
ControlId Combo(int n) { return {V::ChannelType, n - 1}; }

// Applies the settings in order on empty controls, so the last setting for a control wins.
FakeControls ControlsWith(const std::vector<Setting>& settings) {
  FakeControls controls;
  for (const Setting& setting : settings) setting.ApplyTo(controls);
  return controls;
}

// All-zero scene matrix, used wherever scenes do not matter.
const SceneMatrix kNoScenes{};

// One expected store result: a trace label, the window settings, and the bytes that must appear
// starting at offset.
struct ByteRow {
  const char* what;
  std::vector<Setting> settings;
  std::size_t offset;
  std::vector<std::uint8_t> bytes;
};

TEST(ChannelParametersTest, EachFieldReachesItsBytes) {
  // Type selections the field rows build on: Combo 5 item 1 is Binary, and Combo 3 item 2 is
  // Blinds for the O3–O4 pair (pair index 1). Combo 2 item 2 is ThermValve on the odd O2, Combo 19
  // item 1 is Binary on I3, and Combo 20 item 2 is Dimmer on I4.
  const std::vector<Setting> binary5{Item(Combo(5), 1)}, blinds34{Item(Combo(3), 2)},
      valve2{Item(Combo(2), 2)}, binaryInput3{Item(Combo(19), 1)}, dimmer4{Item(Combo(20), 2)};
  // Copies the base settings and appends one more, so each row gets its own list.
  const auto with = [](std::vector<Setting> base, Setting more) {
    base.push_back(std::move(more));
    return base;
  };
  // Type bytes hold the raw item index at 8191 + combo number, e.g. Combo 3 item 3 stores 3 at
  // 8194 rather than the rule code 4, and an unselected combo stores 0xFF. Constants are written
  // high byte first: 1000 becomes 0x03 0xE8. Telegrams and blinds over time read a leading
  // integer, so "7x" gives 7 and "abc" gives 0. Fan-coil thresholds are written even with no fan
  // coil selected.
  const ByteRow rows[] = {
      {"output 3 valve keeps its item", {Item(Combo(3), 3)}, 8194, {3}},
      {"output 2 valve keeps its item", {Item(Combo(2), 2)}, 8193, {2}},
      {"output 1 valve keeps its item", {Item(Combo(1), 4)}, 8192, {4}},
      {"input 2 dimmer keeps its item", {Item(Combo(18), 2)}, 8209, {2}},
      {"no selection", {}, 8200, {0xFF}},
      {"binary mode", with(binary5, Item(ControlId{V::BinaryMode, 4}, 1)), 8246, {1}},
      {"delay on", with(binary5, Text(ControlId{V::BinaryDelayOn, 4}, "12")), 8696, {12}},
      {"delay off", with(binary5, Text(ControlId{V::BinaryDelayOff, 4}, "255")), 8712, {255}},
      {"power up", with(binary5, Item(ControlId{V::BinaryPowerUp, 4}, 2)), 8728, {2}},
      {"blind time", with(blinds34, Text(ControlId{V::BlindTime, 1}, "30")), 8259, {30}},
      {"blind pause", with(blinds34, Text(ControlId{V::BlindPause, 1}, "4")), 8643, {4}},
      {"blind on", with(blinds34, Text(ControlId{V::BlindSwitchOn, 1}, "5")), 8651, {5}},
      {"blind off", with(blinds34, Text(ControlId{V::BlindSwitchOff, 1}, "6")), 8659, {6}},
      {"blind reaction", with(blinds34, Item(ControlId{V::BlindReaction, 1}, 2)), 8667, {2}},
      {"valve sampling", with(valve2, Item(ControlId{V::ValveSampling, 1}, 7)), 8493, {7}},
      {"valve anti-calc", with(valve2, Tick(ControlId{V::ValveAntiCalc, 1})), 8511, {1}},
      {"valve time", with(valve2, Text(ControlId{V::ValveTime, 1}, "44")), 8529, {44}},
      {"output 15 valve time",
       {Item(Combo(15), 3), Text(ControlId{V::ValveTime, 14}, "77"), Item(ControlId{V::Model}, 4)},
       8544,
       {77}},
      {"model index beside output 15's valve",
       {Item(Combo(15), 3), Text(ControlId{V::ValveTime, 14}, "77"), Item(ControlId{V::Model}, 4)},
       8542,
       {4}},
      {"output 16 valve time",
       {Item(Combo(16), 2), Text(ControlId{V::ValveTime, 15}, "88")},
       8543,
       {88}},
      {"falling edge", with(binaryInput3, Item(ControlId{V::FallingEdge, 2}, 3)), 8268, {3}},
      {"rising edge", with(binaryInput3, Item(ControlId{V::RisingEdge, 2}, 2)), 8284, {2}},
      {"dimmer response", with(dimmer4, Item(ControlId{V::DimmerResponse, 3}, 2)), 8269, {2}},
      {"dimmer increment", with(dimmer4, Item(ControlId{V::DimmerIncrement, 3}, 6)), 8285, {6}},
      {"blind input mode",
       {Item(Combo(21), 2), Item(ControlId{V::BlindInputMode, 2}, 1)},
       8332,
       {1}},
      {"long push", {Text(ControlId{V::LongPushTime}, "20")}, 8489, {20}},
      {"digital filter", {Text(ControlId{V::DigitalFilter}, "3")}, 8490, {3}},
      {"constant 1 of group 3", {Text(ControlId{V::Constant1, 2}, "1000")}, 8423, {0x03, 0xE8}},
      {"constant 2 of group 2", {Text(ControlId{V::Constant2, 1}, "258")}, 8435, {0x01, 0x02}},
      {"constant 3 of group 1", {Text(ControlId{V::Constant3, 0}, "65535")}, 8447, {0xFF, 0xFF}},
      {"model", {Item(ControlId{V::Model}, 5)}, 8542, {5}},
      {"telegrams, leading integer", {Text(ControlId{V::TelegramsSent}, "7x")}, 8742, {7}},
      {"periodic blinds", {Tick(ControlId{V::PeriodicBlinds})}, 8743, {1}},
      {"blinds over time", {Text(ControlId{V::BlindsOverTime}, " 9")}, 8744, {9}},
      {"blinds over time without digits", {Text(ControlId{V::BlindsOverTime}, "abc")}, 8744, {0}},
      {"fan coil 2 threshold 3, no fan coil set",
       {Text(ControlId{V::FanCoilThreshold3, 1}, "192")},
       8751,
       {192}},
      {"fan coil 1 switch time", {Text(ControlId{V::FanCoilSwitchTime, 0}, "1")}, 8748, {1}},
      {"scenes enabled", {Tick(ControlId{V::ScenesEnabled})}, 9042, {1}},
      {"scenes disabled", {}, 9042, {0}},
  };
  // Each row starts from a fresh blob and must be stored without refusal. Output 15's valve time
  // lands at 8544 and output 16's at 8543, beside the model at 8542, so the two output 15 rows
  // check both bytes from the same settings.
  for (const ByteRow& row : rows) {
    SCOPED_TRACE(row.what);
    DeviceBlob blob;
    const FakeControls controls = ControlsWith(row.settings);
    const auto refusal = StoreChannelParameters(blob, controls, kNoScenes);
    ASSERT_FALSE(refusal) << RefusalMessage(*refusal);
    for (std::size_t k = 0; k < row.bytes.size(); ++k)
      EXPECT_EQ(blob.at(row.offset + k), row.bytes[k]) << "byte " << row.offset + k;
  }
}

// Block 4 of each grid row is set to item 3. The parameter store leaves that grid byte at the
// fresh blob's 0xFF. The type store writes 3 there and 0xFF for the unselected block 3, and it
// writes Combo 7's type at 8198 as the parameter store also does. Long push at 8489 is written
// only by the parameter store.
TEST(ChannelParametersTest, TypeStoreWritesTypesAndTheBlockGridOnly) {
  struct Row {
    WindowValue combo;
    std::size_t rowStart;
  };
  const Row rows[] = {{V::BlockType, 8338},         {V::BlockOperation, 8347},
                      {V::BlockTwoByte, 8357},      {V::BlockTelegram, 8366},
                      {V::BlockCounterLimit, 8375}, {V::BlockInput1, 8384},
                      {V::BlockInput2, 8393},       {V::BlockOutput, 8402},
                      {V::BlockTimerKind, 8465},    {V::BlockCounterMode, 8474}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rowStart);
    const FakeControls controls = ControlsWith({Item(ControlId{row.combo, 4}, 3), Item(Combo(7), 2),
                                                Text(ControlId{V::LongPushTime}, "9")});
    DeviceBlob parameters;
    ASSERT_FALSE(StoreChannelParameters(parameters, controls, kNoScenes));
    EXPECT_EQ(parameters.at(row.rowStart + 4), 0xFF);
    EXPECT_EQ(parameters.at(8198), 2);

    DeviceBlob types;
    StoreChannelTypes(types, controls);
    EXPECT_EQ(types.at(row.rowStart + 4), 3);
    EXPECT_EQ(types.at(row.rowStart + 3), 0xFF);  // no selection
    EXPECT_EQ(types.at(8198), 2);
    EXPECT_EQ(types.at(8489), 0xFF);
  }
}

// A channel switched away from a type keeps that type's bytes. Combo 5 is now <NA>, so its
// delay-on text is neither checked nor written. Combo 2 is Binary, so the valve-time text is
// ignored. Only the type bytes 8196 and 8193 change.
TEST(ChannelParametersTest, BytesOfATypeTheChannelLacksKeepTheirValues) {
  DeviceBlob blob;
  blob.at(8696) = 33;  // output 5's delay on, from when it was binary
  blob.at(8529) = 44;  // output 2's valve time
  const FakeControls controls = ControlsWith({
      Item(Combo(5), 0),
      Text(ControlId{V::BinaryDelayOn, 4}, "not checked"),
      Item(Combo(2), 1),
      Text(ControlId{V::ValveTime, 1}, "99"),
  });
  ASSERT_FALSE(StoreChannelParameters(blob, controls, kNoScenes));
  EXPECT_EQ(blob.at(8696), 33);
  EXPECT_EQ(blob.at(8529), 44);
  EXPECT_EQ(blob.at(8196), 0);
  EXPECT_EQ(blob.at(8193), 1);
}

// A refused field must leave the whole blob untouched, including object names, channel types and
// scene bytes a successful store would change. Messages name the place and field, then quote the
// text. A value out of the field's range, such as 256 for a byte or 70000 for a constant, gets the
// same wording, and " 5" fails because delays need the whole text to be a number.
TEST(ChannelParametersTest, ARefusedFieldStopsTheStoreBeforeAnyByte) {
  struct Row {
    std::vector<Setting> settings;
    std::string message;
  };
  const auto delayOn = ControlId{V::BinaryDelayOn, 4};
  const Row rows[] = {
      {{Text(delayOn, "abc")}, "Output 5, Delay On (x100ms): 'abc' is not a valid integer value"},
      {{Text(ControlId{V::BinaryDelayOff, 4}, "")},
       "Output 5, Delay Off (x100ms): '' is not a valid integer value"},
      {{Text(delayOn, "256")}, "Output 5, Delay On (x100ms): '256' is not a valid integer value"},
      {{Text(delayOn, "-1")}, "Output 5, Delay On (x100ms): '-1' is not a valid integer value"},
      {{Text(delayOn, " 5")}, "Output 5, Delay On (x100ms): ' 5' is not a valid integer value"},
      {{Item(Combo(1), 2), Text(ControlId{V::BlindTime, 0}, "300")},
       "Outputs 1-2, Blind Time (s): '300' is not a valid integer value"},
      {{Item(Combo(15), 3), Text(ControlId{V::ValveTime, 14}, "1.5")},
       "Output 15, Valve time: '1.5' is not a valid integer value"},
      {{Text(ControlId{V::Constant1, 2}, "70000")},
       "Function group 3, Constant 1: '70000' is not a valid integer value"},
      {{Text(ControlId{V::LongPushTime}, "99999999999999999999")},
       "Long push time: '99999999999999999999' is not a valid integer value"},
      {{Text(ControlId{V::TelegramsSent}, "300")},
       "Telegrams sent: '300' is not a valid integer value"},
      {{Text(ControlId{V::BlindsOverTime}, "-4")},
       "Blinds over time: '-4' is not a valid integer value"},
      {{Text(ControlId{V::FanCoilThreshold1, 1}, "999")},
       "Fancoil 2, Threshold Level1: '999' is not a valid integer value"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    DeviceBlob blob;
    // An existing object for output 5's row 0, named "old"; a completed store would rename it
    // "new".
    ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit, {4, 1, 8}, "old", 0xB7));
    FakeControls controls = ControlsWith(row.settings);
    // Applied after the row's settings so output 5 is Binary in every row, which makes its delay
    // fields checked rather than skipped.
    Item(Combo(5), 1).ApplyTo(controls);
    controls.rows[FakeControls::RowKey(RowFamily::BinaryOutput, 4, 0)] = "new";
    // Enabled scenes with a non-zero entry put the scene block among the bytes a partial store
    // would alter.
    Tick(ControlId{V::ScenesEnabled}).ApplyTo(controls);
    SceneMatrix scenes{};
    scenes[0][0] = 1;
    // A copy of the blob so all bytes can be compared after the refusal.
    const DeviceBlob before = blob;

    const auto refusal = StoreChannelParameters(blob, controls, scenes);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(RefusalMessage(*refusal), row.message);
    EXPECT_TRUE(blob.bytes == before.bytes);
  }
}

// Scene entries sit at 9043 + 16 × scene + output, each the low byte of the value: 258 stores 2
// and −1 stores 0xFF. With scenes off only the flag byte 9042 is written and the block keeps the
// fresh 0xFF. With scenes on, all 128 entries are written, zeros included, and 9171 = 9043 + 128
// lies just past them.
TEST(ChannelParametersTest, EnabledScenesStoreTheLowByteOfEachEntry) {
  DeviceBlob blob;
  SceneMatrix scenes{};
  scenes[0][0] = 1;
  scenes[7][15] = 2;
  scenes[3][4] = 258;
  scenes[5][9] = -1;
  ASSERT_FALSE(StoreChannelParameters(blob, ControlsWith({}), scenes));
  EXPECT_EQ(blob.at(9042), 0);
  EXPECT_EQ(blob.at(9043), 0xFF) << "disabled scenes keep the block";

  ASSERT_FALSE(
      StoreChannelParameters(blob, ControlsWith({Tick(ControlId{V::ScenesEnabled})}), scenes));
  EXPECT_EQ(blob.at(9042), 1);
  EXPECT_EQ(blob.at(9043), 1);
  EXPECT_EQ(blob.at(9043 + 16 * 7 + 15), 2);
  EXPECT_EQ(blob.at(9043 + 16 * 3 + 4), 2);
  EXPECT_EQ(blob.at(9043 + 16 * 5 + 9), 0xFF);
  EXPECT_EQ(blob.at(9044), 0);
  EXPECT_EQ(blob.at(9171), 0xFF);
}

// Objects created as "old" take the names given for their rows when the field or tick allows it.
// Rows without a name keep "old", rows without an object create none, and the unticked blinds
// enable keeps "old" despite its text.
TEST(ChannelParametersTest, TickedRowsNameTheirObjects) {
  DeviceBlob blob;
  const auto make = [&](ObjectRange range, ObjectKey key) {
    ASSERT_TRUE(AllocateObject(blob, range, key, "old", 0xB7));
  };
  make(ObjectRange::OneBit, {4, 1, 8});      // output 5, row 0
  make(ObjectRange::OneBit, {4, 1, 46});     // output 5, row 2
  make(ObjectRange::OneBit, {4, 1, 32});     // the outputs' Enable
  make(ObjectRange::OneBit, {4, 3, 32});     // the blinds' Enable
  make(ObjectRange::OneByte, {152, 0, 10});  // block 2 of group 1, input 1 as a byte
  // Object numbers of the O3–O4 blind pair in layout row order: rows 0–3 are 4–7, rows 4–6 (the
  // script objects) are 37–39, and row 7 (direction) is 61.
  const std::uint8_t pairNumbers[] = {4, 5, 6, 7, 37, 38, 39, 61};
  for (std::uint8_t number : pairNumbers) make(ObjectRange::OneBit, {4, 3, number});

  // Block 2 of group 1 is a timer of kind 1 with input 1 on item 0, which selects the byte object
  // at offset 1, key {152, 0, 10}.
  FakeControls controls = ControlsWith({
      Item(Combo(5), 1),
      Item(Combo(3), 2),
      Tick(ControlId{V::OutputEnable}),
      Text(ControlId{V::OutputEnableName}, "All off"),
      Text(ControlId{V::BlindEnableName}, "unticked"),
      Item(ControlId{V::BlockType, 1}, 2),
      Item(ControlId{V::BlockTimerKind, 1}, 1),
      Item(ControlId{V::BlockInput1, 1}, 0),
      Text(ControlId{V::BlockInput1Name, 1}, "Duty"),
  });
  controls.rows[FakeControls::RowKey(RowFamily::BinaryOutput, 4, 0)] = "Light";
  // Row 1 of output 5 has no object in the blob, and naming it must not create one.
  controls.rows[FakeControls::RowKey(RowFamily::BinaryOutput, 4, 1)] = "no object";
  for (int row = 0; row < 8; ++row)
    controls.rows[FakeControls::RowKey(RowFamily::BlindOutput, 1, row)] = "B" + std::to_string(row);
  ASSERT_FALSE(StoreChannelParameters(blob, controls, kNoScenes));

  std::string name;
  const auto nameOf = [&](ObjectRange range, ObjectKey key) {
    // Presets the output so a lookup that finds no object leaves "missing" behind.
    name = "missing";
    GetObjectName(blob, ObjectNameTable{}, range, key, name, false);
    return name;
  };
  EXPECT_EQ(nameOf(ObjectRange::OneBit, {4, 1, 8}), "Light");
  EXPECT_EQ(nameOf(ObjectRange::OneBit, {4, 1, 46}), "old");
  EXPECT_EQ(nameOf(ObjectRange::OneBit, {4, 1, 9}), "missing");
  EXPECT_EQ(nameOf(ObjectRange::OneBit, {4, 1, 32}), "All off");
  EXPECT_EQ(nameOf(ObjectRange::OneBit, {4, 3, 32}), "old");
  EXPECT_EQ(nameOf(ObjectRange::OneByte, {152, 0, 10}), "Duty");
  for (int row = 0; row < 8; ++row)
    EXPECT_EQ(nameOf(ObjectRange::OneBit, {4, 3, pairNumbers[row]}), "B" + std::to_string(row));
}

// Maps every byte any field can write, over all its indexes, to the fields writing it. Two fields
// may share a byte only on the same channel with different owning types, since a channel holds one
// type at a time. Otherwise they must be written by different store steps, neither of them Both.
TEST(ChannelParametersTest, NoTwoFieldsShareAByteUnlessTheirTypesExcludeEachOther) {
  struct Writer {
    const ParameterField* field;
    std::optional<int> channel;
  };
  std::map<std::size_t, std::vector<Writer>> writers;
  for (const ParameterField& field : ParameterFields()) {
    // WholeWord fields, such as the constants, cover two bytes, so both bytes are claimed.
    const std::size_t width = field.conversion == Conversion::WholeWord ? 2 : 1;
    for (int index = field.firstIndex; index <= field.lastIndex; ++index)
      for (std::size_t k = 0; k < width; ++k)
        writers[FieldOffset(field, index) + k].push_back({&field, FieldChannel(field, index)});
  }
  for (const auto& [offset, list] : writers) {
    // Every byte must lie from ParameterArea up to, but not including, WorkingMode.
    EXPECT_GE(offset, BlobOffset::ParameterArea);
    EXPECT_LT(offset, BlobOffset::WorkingMode);
    for (std::size_t a = 0; a < list.size(); ++a)
      for (std::size_t b = a + 1; b < list.size(); ++b) {
        const bool typesExclude = list[a].channel && list[a].channel == list[b].channel &&
                                  list[a].field->owner && list[b].field->owner &&
                                  list[a].field->owner != list[b].field->owner;
        const bool storesDiffer = list[a].field->store != list[b].field->store &&
                                  list[a].field->store != StoreStep::Both &&
                                  list[b].field->store != StoreStep::Both;
        EXPECT_TRUE(typesExclude || storesDiffer)
            << offset << ": " << list[a].field->label << " and " << list[b].field->label;
      }
  }
  // Output 15's valve time, stored apart from the other valve times, must be among the mapped
  // bytes.
  EXPECT_TRUE(writers.contains(8544));
}

// WholeNumber takes the full text or nothing. A leading sign is allowed, but a space, a fraction,
// a bare sign or empty text gives no value. A number past int range saturates to ±kSaturatedNumber
// instead of failing.
TEST(NumberTextTest, WholeNumbersAreTheWholeText) {
  const std::pair<const char*, std::optional<int>> rows[] = {
      {"0", 0},
      {"255", 255},
      {"+7", 7},
      {"-3", -3},
      {"", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1.5", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
      {"99999999999", kSaturatedNumber},
      {"-99999999999", -kSaturatedNumber},
  };
  for (const auto& [text, value] : rows) EXPECT_EQ(WholeNumber(text), value) << text;
}

// LeadingInteger skips leading spaces and tabs, reads an optional sign and digits up to the first
// other character, and gives 0 when no digit follows. It saturates like WholeNumber, and nine
// digits still fit unchanged.
TEST(NumberTextTest, LeadingIntegersSaturate) {
  const std::pair<const char*, int> rows[] = {
      {"7x", 7},
      {"  12", 12},
      {"", 0},
      {"abc", 0},
      {"-4", -4},
      {"+", 0},
      {"12 3", 12},
      {"99999999999", kSaturatedNumber},
      {"\t-99999999999z", -kSaturatedNumber},
      {"999999999", 999999999},
  };
  for (const auto& [text, value] : rows) EXPECT_EQ(LeadingInteger(text), value) << text;
}

}  // namespace
