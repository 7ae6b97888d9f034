// The tables of a channel-type change: fit, deletions and defaults.
#include "ostrel/project/type_change_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ostrel/project/channel_parameters.h"

using namespace project;

namespace {

using enum ChannelType;

bool Holds(const std::vector<OwnedObject>& objects, ObjectKey key) {
  return std::any_of(objects.begin(), objects.end(),
                     [&](const OwnedObject& object) { return object.key == key; });
}

TEST(TypeChangeTablesTest, TypesFitOnlyWithinTheModel) {
  struct Case {
    int channel;
    ChannelType type;
    ModelCounts counts;
    ChannelType fitted;
  };
  const Case cases[] = {
      {14, Blinds, {16, 0}, Blinds},  // O15-O16
      {8, Blinds, {9, 0}, None},      // O9 of the 9-output model has no O10
      {8, Fancoil, {9, 0}, None},     // nor O10, O11
      {0, Fancoil, {4, 6}, Fancoil},  // O1-O3 of the 4-output model
      {0, Fancoil, {2, 2}, None},     // the 2-output model
      {16, Blinds, {4, 6}, Blinds},   // I1-I2
      {20, Blinds, {4, 4}, None},     // I5 is past 4 inputs
      {17, Blinds, {0, 16}, None},    // only an even input starts a pair
      {1, Blinds, {16, 0}, None},     // nor does an odd output
      {3, Fancoil, {16, 0}, None},    // a fan coil starts at O1 or O9
      {5, ThermValve, {2, 2}, ThermValve}, {32, Binary, {16, 16}, None},  // no such channel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    EXPECT_EQ(FittedType(c.channel, c.type, c.counts), c.fitted);
  }
}

TEST(TypeChangeTablesTest, DeletionsFollowTheTableInOrder) {
  // Blinds on O3: valves of O3 and O4, binary outputs of O3 and O4; no fan coil.
  const auto blinds = TypeChangeDeletions(2, Blinds);
  ASSERT_EQ(blinds.size(), 20u);
  EXPECT_EQ(blinds.front().key, (ObjectKey{153, 0, 4}));
  EXPECT_EQ(blinds[5].key, (ObjectKey{153, 0, 6}));
  EXPECT_EQ(blinds[10].key, (ObjectKey{4, 1, 4}));
  EXPECT_EQ(blinds.back().key, (ObjectKey{4, 1, 45}));
  EXPECT_EQ(blinds.back().range, ObjectRange::TwoByte);

  // Fancoil on O1: three valves, three binary outputs and blind pairs 0 and 1.
  const auto fanCoil = TypeChangeDeletions(0, Fancoil);
  EXPECT_EQ(fanCoil.size(), 15u + 15u + 16u);
  EXPECT_TRUE(Holds(fanCoil, {4, 3, 7}));   // pair 1's status
  EXPECT_TRUE(Holds(fanCoil, {4, 3, 61}));  // pair 1's direction
  EXPECT_FALSE(Holds(fanCoil, {4, 4, 0}));

  // <NA> on O9: its binary output, valve, pair 4 and fan coil 1.
  const auto none = TypeChangeDeletions(8, None);
  EXPECT_EQ(none.size(), 5u + 5u + 8u + 11u);
  EXPECT_TRUE(Holds(none, {4, 4, 8}));
  // <NA> on O2 touches neither a pair nor a fan coil.
  EXPECT_EQ(TypeChangeDeletions(1, None).size(), 10u);
  // <NA> on I2 leaves the pair of I3-I4.
  EXPECT_FALSE(Holds(TypeChangeDeletions(17, None), {4, 2, 18}));
}

TEST(TypeChangeTablesTest, AChoiceNeverDeletesWhatItMakes) {
  // Binary and Dimmer on an input share (4, 2, i) and the script objects.
  const auto binary = TypeChangeDeletions(17, Binary);  // I2
  ASSERT_EQ(binary.size(), 1u);
  EXPECT_EQ(binary[0].key, (ObjectKey{4, 2, 41}));
  EXPECT_EQ(binary[0].range, ObjectRange::FourBit);
  EXPECT_EQ(binary[0].place, (RowFamilyPlace{RowFamily::DimmerInput, 1}));
  EXPECT_EQ(binary[0].row, 1);
  EXPECT_TRUE(TypeChangeDeletions(17, Dimmer).empty());
  // I3 starts a pair, whose blind-input objects go as well.
  EXPECT_EQ(TypeChangeDeletions(18, Binary).size(), 1u + 5u);
  for (int channel = 0; channel < kChannelCount; ++channel)
    for (const ChannelTypeItem& item : ChannelTypeItems(channel)) {
      const auto deleted = TypeChangeDeletions(channel, item.type);
      for (const OwnedObject& owned : TypeObjects(channel, item.type))
        EXPECT_FALSE(Holds(deleted, owned.key)) << channel << " " << int(owned.key.number);
    }
}

TEST(TypeChangeTablesTest, EveryTypeResetsItsOwnParameters) {
  EXPECT_EQ(ParameterDefaults(RowFamily::BinaryOutput).size(), 4u);
  EXPECT_TRUE(ParameterDefaults(RowFamily::FanCoil).empty());
  const auto binaryInput = ParameterDefaults(RowFamily::BinaryInput);
  ASSERT_EQ(binaryInput.size(), 2u);
  EXPECT_EQ(binaryInput[0].value, WindowValue::FallingEdge);
  EXPECT_EQ(binaryInput[0].item, 1);
  EXPECT_EQ(binaryInput[1].item, 2);
  const auto stored = [](WindowValue value) {
    const auto fields = ParameterFields();
    return std::any_of(fields.begin(), fields.end(),
                       [&](const ParameterField& field) { return field.value == value; });
  };
  for (int f = 0; f < kRowFamilyCount; ++f)
    for (const ParameterDefault& value : ParameterDefaults(static_cast<RowFamily>(f)))
      EXPECT_TRUE(stored(value.value)) << "a default is a stored parameter";
}

}  // namespace
