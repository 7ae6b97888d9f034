// The default and alternate object texts generated from their family rules.
#include "ostrel/project/object_names.h"

#include <gtest/gtest.h>

using namespace project;

namespace {

// Google Test builds a new fixture for each test, so every test starts from its own freshly filled
// tables and nothing one test does reaches another.
class ObjectNamesTest : public ::testing::Test {
 protected:
  // SetUp runs before each test body, so every TEST_F here sees both tables filled. The one
  // exception is the `empty` local in UnknownKeysGiveEmptyText.
  void SetUp() override { FillDefaultObjectNames(tables); }
  ObjectNameTables tables;
};

TEST_F(ObjectNamesTest, TablesHoldEveryFamilyText) {
  // The two counts pin down the whole output of the family rules. A rule that gains or loses a
  // single text changes one of these numbers even if no edge case below moves.
  EXPECT_EQ(tables.defaultNames.size(), 451u);
  EXPECT_EQ(tables.alternateNames.size(), 386u);
}

TEST_F(ObjectNamesTest, FamilyEdgesInBothTables) {
  struct Case {
    ObjectKey key;
    const char* defaultText;
    const char* alternateText;
  };
  // Each family is tried at its first number, its last number and, where it has one, the first
  // number past its end. The two texts differ only in some families. The output script objects
  // read "Output 01 ScriptBit" in the default table and "ScriptBit 01" in the alternate. Inputs
  // 4/2/16 to 4/2/31 read "Input Blind" by default and "Motor" in the alternate. Kind 153 has no
  // alternate text at all.
  const Case cases[] = {
      {{4, 1, 0}, "Output 01", "Output 01"},
      {{4, 1, 1}, "Output 01 Status", "Output 01 Status"},
      {{4, 1, 31}, "Output 16 Status", "Output 16 Status"},
      {{4, 1, 32}, "Enable Output", "Enable Output"},
      {{4, 1, 33}, "Scene", "Scene"},
      {{4, 1, 34}, "Output 01 ScriptBit", "ScriptBit 01"},
      {{4, 1, 81}, "Output 16 ScriptWord", "ScriptWord 16"},
      {{4, 1, 82}, "", ""},
      {{4, 2, 15}, "Input 16", "Input 16"},
      {{4, 2, 16}, "Input Blind 1 Stop", "Motor 01 Stop"},
      {{4, 2, 31}, "Input Blind 8 Move", "Motor 08 Move"},
      {{4, 2, 39}, "", ""},
      {{4, 2, 40}, "Input 01 Dimming", "Input 01 Dimming"},
      {{4, 2, 55}, "Input 16 Dimming", "Input 16 Dimming"},
      {{4, 2, 101}, "Input 16 ScriptBit", "Input 16 ScriptBit"},
      {{4, 2, 104}, "Motor 1 ScriptBit", "Motor 1 ScriptBit"},
      {{4, 2, 127}, "Motor 8 ScriptWord", "Motor 8 ScriptWord"},
      {{4, 2, 128}, "", ""},
      {{4, 3, 0}, "Motor 1 Move", "Motor 1 Move"},
      {{4, 3, 1}, "Motor 1 Stop", "Motor 1 Stop"},
      {{4, 3, 2}, "Motor 1 Value", "Motor 1 Value"},
      {{4, 3, 31}, "Motor 8 Status", "Motor 8 Status"},
      {{4, 3, 32}, "Enable Motor", "Enable Motor"},
      {{4, 3, 33}, "Scene", "Scene"},
      {{4, 3, 34}, "Motor 1 ScriptBit", "Motor 1 ScriptBit"},
      {{4, 3, 57}, "Motor 8 ScriptWord", "Motor 8 ScriptWord"},
      {{4, 3, 60}, "Motor 1 Direction", "Motor 1 Direction"},
      {{4, 3, 67}, "Motor 8 Direction", "Motor 8 Direction"},
      {{4, 4, 7}, "Fan 1 Mode Status", "Fan 1 Mode Status"},
      {{4, 4, 8}, "Fan 2 Speed 1", "Fan 2 Speed 1"},
      {{4, 4, 16}, "Fan 1 ScriptBit", "Fan 1 ScriptBit"},
      {{4, 4, 21}, "Fan 2 ScriptWord", "Fan 2 ScriptWord"},
      {{152, 0, 0}, "In Logic 1.1 bit", "In Logic 1.1 bit"},
      {{152, 0, 4}, "In Logic 1.2 Byte", "In Logic 1.2 Byte"},
      {{152, 0, 6}, "Out Logic 1.0 bit", "Out Logic 1.0 bit"},
      {{152, 0, 17}, "Out Logic 2.0 Word", "Out Logic 2.0 Word"},
      {{152, 1, 9}, "In Logic 5.1 bit", "In Logic 5.1 bit"},
      {{152, 2, 26}, "Out Logic 9.0 Word", "Out Logic 9.0 Word"},
      {{153, 0, 0}, "Valve 01 Pwm", ""},
      {{153, 0, 1}, "Valve 01", ""},
      {{153, 0, 31}, "Valve 16", ""},
      {{153, 0, 100}, "Valve 01 ScriptBit", ""},
      {{153, 0, 147}, "Valve 16 ScriptWord", ""},
  };
  for (const Case& c : cases) {
    // The key fields are cast to int so that a failing key prints as numbers rather than as raw
    // characters.
    SCOPED_TRACE(testing::Message()
                 << int(c.key.kind) << "/" << int(c.key.subKind) << "/" << int(c.key.number));
    EXPECT_EQ(tables.defaultNames.lookup(c.key), c.defaultText);
    EXPECT_EQ(tables.alternateNames.lookup(c.key), c.alternateText);
  }
}

// Sub-kind 3 of kind 152 holds the function block labels. They exist only in the alternate table,
// at numbers 0 to 14, and number 15 is already empty.
TEST_F(ObjectNamesTest, FunctionBlockLabelsAreAlternateOnly) {
  const char* labels[] = {"Enable",
                          "Limit (x100ms)",
                          "Output",
                          "Duty/Enable",
                          "Interval (x100ms)",
                          "Output",
                          "Enable",
                          "Interval (x100ms)",
                          "Output",
                          "Event",
                          "Enable",
                          "Output",
                          "Input 1",
                          "Input 2",
                          "Output"};
  // `n` is a uint8_t because it builds the ObjectKey number directly; the 15 labels fit easily.
  for (std::uint8_t n = 0; n < std::size(labels); ++n) {
    EXPECT_EQ(tables.alternateNames.lookup({152, 3, n}), labels[n]) << int(n);
    EXPECT_EQ(tables.defaultNames.lookup({152, 3, n}), "") << int(n);
  }
  EXPECT_EQ(tables.alternateNames.lookup({152, 3, 15}), "");
}

TEST_F(ObjectNamesTest, UnknownKeysGiveEmptyText) {
  // These keys cover kinds below, between and above the filled kinds 4, 152 and 153, sub-kinds
  // past those filled, and the extreme value 255 in every field.
  const ObjectKey keys[] = {{0, 0, 0},   {5, 1, 0},       {151, 0, 0}, {154, 0, 0}, {199, 9, 255},
                            {200, 0, 0}, {255, 255, 255}, {4, 10, 0},  {4, 11, 34}, {152, 4, 0}};
  for (const ObjectKey& key : keys) {
    EXPECT_EQ(tables.defaultNames.lookup(key), "");
    EXPECT_EQ(tables.alternateNames.lookup(key), "");
  }
  // This second table set is never filled, so a lookup on it must give empty text.
  ObjectNameTables empty;
  EXPECT_EQ(empty.defaultNames.lookup({4, 1, 0}), "");  // nothing before the fill
}

// The key space swept here is every number of sub-kinds 0 to 9 of the three filled kinds. It is
// far wider than the families, so the checks also cover the empty texts.
TEST_F(ObjectNamesTest, EveryTextFitsANameAndRefillChangesNothing) {
  ObjectNameTables again;
  FillDefaultObjectNames(again);
  // Filling twice must give the same result as the fixture's single fill.
  FillDefaultObjectNames(again);
  for (std::uint8_t kind : {4, 152, 153})
    for (std::uint8_t sub = 0; sub < 10; ++sub)
      for (unsigned n = 0; n < 256; ++n) {
        const ObjectKey key{kind, sub, static_cast<std::uint8_t>(n)};
        for (const auto* table : {&tables.defaultNames, &tables.alternateNames}) {
          const std::string_view text = table->lookup(key);
          // 24 bytes is the longest name an object record keeps; any longer default would be cut
          // when stored.
          EXPECT_LE(text.size(), 24u);
          if (!text.empty()) {
            // A trailing space would survive into the record name, so no text may end with one.
            EXPECT_NE(text.back(), ' ');
          }
        }
        EXPECT_EQ(again.defaultNames.lookup(key), tables.defaultNames.lookup(key));
        EXPECT_EQ(again.alternateNames.lookup(key), tables.alternateNames.lookup(key));
      }
  // Unchanged sizes after two fills show that a refill replaces entries instead of appending
  // duplicates.
  EXPECT_EQ(again.defaultNames.size(), 451u);
  EXPECT_EQ(again.alternateNames.size(), 386u);
}

}  // namespace
