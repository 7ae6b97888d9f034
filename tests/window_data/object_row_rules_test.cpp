// Row edit states after a load, row hints and the function-block IO labels,
// over a real object table and the real name tables.
#include "ostrel/window/object_row_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ostrel/project/object_table.h"

using namespace project;

namespace {

class ObjectRowRulesTest : public ::testing::Test {
 protected:
  ObjectRowRulesTest() { FillDefaultObjectNames(names); }

  // Creates the rows of one channel that a type change creates.
  void createRows(RowFamily family, int index) {
    const RowFamilyLayout& layout = LayoutOf(family);
    for (int row = 0; row < static_cast<int>(layout.rows.size()); ++row) {
      if (!layout.rows[row].created) continue;
      ASSERT_TRUE(AllocateObject(blob, layout.rows[row].range, RowObjectKey(family, index, row),
                                 "named by the user", layout.rows[row].flags));
    }
  }

  // The text a row's edit shows after the load: the object's name when the row
  // is ticked, the rule's text otherwise.
  std::string shownText(RowFamily family, int index, int row, bool* enabled) {
    const bool ticked = RowObjectExists(blob, family, index, row);
    const RowEditState state =
        RowEditStateFor(ticked, RowObjectKey(family, index, row), names.defaultNames);
    *enabled = state.enabled;
    EXPECT_EQ(state.text.has_value(), !ticked);
    return state.text ? std::string(*state.text) : "named by the user";
  }

  ObjectNameTables names;
  std::unique_ptr<DeviceBlob> blobStore = std::make_unique<DeviceBlob>();
  DeviceBlob& blob = *blobStore;
};

TEST_F(ObjectRowRulesTest, UntickedRowsShowTheirOwnDefaultNamesDisabled) {
  createRows(RowFamily::FanCoil, 0);
  createRows(RowFamily::BlindInput, 0);
  // A record with a row's key in another range does not tick the row.
  ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneByte, {4, 4, 8}, "elsewhere", 0xB7));

  struct Case {
    RowFamily family;
    int index;
    int row;
    bool enabled;
    const char* text;
  };
  const Case cases[] = {
      {RowFamily::FanCoil, 0, 0, true, "named by the user"},
      {RowFamily::FanCoil, 0, 8, false, "Fan 1 ScriptBit"},  // script rows are not created
      {RowFamily::FanCoil, 1, 0, false, "Fan 2 Speed 1"},
      {RowFamily::FanCoil, 1, 7, false, "Fan 2 Mode Status"},
      {RowFamily::FanCoil, 1, 10, false, "Fan 2 ScriptWord"},
      {RowFamily::BlindInput, 0, 1, true, "named by the user"},
      {RowFamily::BlindInput, 1, 0, false, "Input Blind 2 Stop"},
      {RowFamily::BlindInput, 1, 1, false, "Input Blind 2 Move"},
      {RowFamily::BlindInput, 1, 2, false, "Motor 2 ScriptBit"},
      {RowFamily::Valve, 15, 1, false, "Valve 16"},
      {RowFamily::DimmerInput, 3, 1, false, "Input 04 Dimming"},
  };
  for (const Case& c : cases) {
    bool enabled = false;
    EXPECT_EQ(shownText(c.family, c.index, c.row, &enabled), c.text)
        << int(c.family) << "/" << c.index << "/" << c.row;
    EXPECT_EQ(enabled, c.enabled);
  }

  // Every row of every channel, shown or not, gets a state; unticked ones a name.
  int ticked = 0;
  for (RowFamily family : kRowEditOrder)
    for (int index = 0; index < LayoutOf(family).channels; ++index)
      for (int row = 0; row < static_cast<int>(LayoutOf(family).rows.size()); ++row) {
        bool enabled = false;
        EXPECT_FALSE(shownText(family, index, row, &enabled).empty());
        ticked += enabled;
      }
  EXPECT_EQ(ticked, 8 + 2);
}

TEST_F(ObjectRowRulesTest, EnableRowsFollowTheSameRule) {
  const RowEditState unticked = RowEditStateFor(false, kBlindEnableObject.key, names.defaultNames);
  EXPECT_FALSE(unticked.enabled);
  EXPECT_EQ(unticked.text, "Enable Motor");
  EXPECT_EQ(RowEditStateFor(false, kOutputEnableObject.key, names.defaultNames).text,
            "Enable Output");
  // A key without a default name shows the empty text.
  EXPECT_EQ(RowEditStateFor(false, {4, 1, 82}, names.defaultNames).text, "");
}

TEST_F(ObjectRowRulesTest, HintsComeFromTheAlternateNamesOfTheSelectedType) {
  struct Case {
    int channel;
    int item;
    std::optional<RowFamilyPlace> rows;
  };
  const Case cases[] = {
      {0, 3, RowFamilyPlace{RowFamily::FanCoil, 0}},
      {8, 2, RowFamilyPlace{RowFamily::BlindOutput, 4}},
      {1, 2, RowFamilyPlace{RowFamily::Valve, 1}},
      {17, 2, RowFamilyPlace{RowFamily::DimmerInput, 1}},
      {18, 2, RowFamilyPlace{RowFamily::BlindInput, 1}},
      {1, 0, std::nullopt},
      {1, -1, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HintedRows(c.channel, c.item), c.rows) << c.channel;

  EXPECT_EQ(RowHint(RowFamily::BinaryOutput, 0, 2, names.alternateNames), "ScriptBit 01");
  EXPECT_EQ(RowHint(RowFamily::BinaryOutput, 15, 0, names.alternateNames), "Output 16");
  EXPECT_EQ(RowHint(RowFamily::BlindInput, 1, 0, names.alternateNames), "Motor 02 Stop");
  EXPECT_EQ(RowHint(RowFamily::Valve, 0, 0, names.alternateNames), "");
}

TEST_F(ObjectRowRulesTest, BlockIosOnObjectsAreRelabelled) {
  struct Case {
    int type;
    BlockIoChoices choices;
    std::vector<int> ios;
  };
  const Case cases[] = {
      {1, {0, 2, -1, 1}, {0, 1, 2}},
      {1, {3, 9, -1, 3}, {}},      // constants and variables keep their
                                   // labels
      {2, {2, 2, -1, 0}, {0, 2}},  // a timer's input 2 on "Ct 1"
      {2, {0, 1, -1, 2}, {0, 1, 2}},
      {3, {0, 0, 1, 3}, {0, 1, 1}},  // input 2 by its combo and by
                                     // the limit
      {3, {2, 0, 2, 0}, {0, 1, 2}},
      {3, {7, -1, 4, 2}, {2}},
      {0, {0, 0, 0, 0}, {}},
      {4, {0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(BlockIosToLabel(c.type, c.choices), c.ios) << c.type;
}

TEST_F(ObjectRowRulesTest, BlockIoLabelsFollowTypeAndTimerKind) {
  struct Case {
    int type;
    int timerKind;
    int io;
    std::optional<std::string_view> label;
  };
  const Case cases[] = {
      {1, -1, 0, "Input 1"},
      {1, -1, 2, "Output"},
      {2, 0, 0, "Enable"},
      {2, 0, 1, "Limit (x100ms)"},
      {2, 1, 0, "Duty/Enable"},  // Timer PWM relabels both inputs
      {2, 1, 1, "Interval (x100ms)"},
      {2, 2, 1, "Interval (x100ms)"},
      {2, 2, 2, "Output"},
      {3, -1, 0, "Event"},
      {3, -1, 1, "Enable"},
      {2, -1, 0, std::nullopt},  // a timer without kind
      {2, 3, 0, std::nullopt},
      {0, 0, 0, std::nullopt},
      {4, 0, 0, std::nullopt},
      {257, 0, 0, std::nullopt},
      {1, 0, 3, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BlockIoLabel(c.type, c.timerKind, c.io, names.alternateNames), c.label)
        << c.type << "/" << c.timerKind << "/" << c.io;
}

}  // namespace
