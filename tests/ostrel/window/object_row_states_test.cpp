// The object rows' edit states and hints and the function blocks' IO labels,
// on the window after a load.
#include "ostrel/window/channel_families.h"
#include "platform/vcl/testing/user_actions.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

class ObjectRowStatesTest : public MainWindowTest {};

// After a start with an empty PluginProject no row is ticked, so each sampled row is disabled and
// shows its default name. The index is zero-based, so FanCoil index 1, row 0 is channel 2 and
// reads "Fan 2 Speed 1".
TEST_F(ObjectRowStatesTest, AfterTheLoadUntickedRowsAreDisabledWithTheirDefaultNames) {
  Start(PluginProject{});
  const ChannelControlTables& tables = form->ChannelControls;
  // Each row gives its family, a zero-based channel index, the row within that channel and the
  // default text it should show.
  struct Row {
    RowFamily family;
    int index;
    int row;
    const char* name;
  };
  const Row rows[] = {
      {RowFamily::BinaryOutput, 0, 0, "Output 01"},
      {RowFamily::FanCoil, 1, 0, "Fan 2 Speed 1"},
      {RowFamily::BlindInput, 1, 0, "Input Blind 2 Stop"},
      {RowFamily::BlindInput, 1, 1, "Input Blind 2 Move"},
      {RowFamily::Valve, 0, 1, "Valve 01"},
  };
  for (const Row& row : rows) {
    // With five rows checked in one test, the trace names the row behind any failing expectation.
    SCOPED_TRACE(row.name);
    TEdit* edit = tables.RowEdit(row.family, row.index, row.row);
    EXPECT_FALSE(edit->Enabled());
    EXPECT_EQ(edit->Text(), row.name);
  }
}

// UpdateObjectRowEdits is called by hand after each change, and the expectations hold only after
// that call. Channel index 2 is output 3, hence the default "Output 03".
TEST_F(ObjectRowStatesTest, ATickedRowKeepsItsNameAndAnUntickedOneGetsTheDefaultBack) {
  Start(PluginProject{});
  TCheckBox* check = form->ChannelControls.RowCheck(RowFamily::BinaryOutput, 2, 0);
  TEdit* edit = form->ChannelControls.RowEdit(RowFamily::BinaryOutput, 2, 0);
  check->SetChecked(true);
  form->objectRowStates.UpdateObjectRowEdits();
  // ASSERT rather than EXPECT, because the steps that follow type into this edit and rely on it
  // being enabled.
  ASSERT_TRUE(edit->Enabled());
  edit->SetText("Hall light");
  // A second update while the box is still ticked must leave a typed name in place.
  form->objectRowStates.UpdateObjectRowEdits();
  EXPECT_EQ(edit->Text(), "Hall light");
  check->SetChecked(false);
  // Unticking disables the edit and puts the default name back over "Hall light".
  form->objectRowStates.UpdateObjectRowEdits();
  EXPECT_FALSE(edit->Enabled());
  EXPECT_EQ(edit->Text(), "Output 03");
}

TEST_F(ObjectRowStatesTest, OnlyTheRowsOfTheTypesInUseGetHints) {
  Start(PluginProject{});
  const ChannelControlTables& tables = form->ChannelControls;
  // Combo(n) is addressed by combo number, not by channel index: 16 is output 16 and 17 is inputs
  // 1 and 2, as the trailing comments say.
  Combo(16).SetItemIndex(1);  // output 16: binary
  Combo(17).SetItemIndex(2);  // inputs 1 and 2: blinds
  form->objectRowStates.SetObjectRowHints();
  // Output 16 is index 15 and gets its name as a hint. Output 15 (index 14) and valve index 15
  // keep their types from the load, so they get no hint.
  EXPECT_EQ(tables.RowEdit(RowFamily::BinaryOutput, 15, 0)->Hint(), "Output 16");
  EXPECT_EQ(tables.RowEdit(RowFamily::BlindInput, 0, 0)->Hint(), "Motor 01 Stop");
  EXPECT_EQ(tables.RowEdit(RowFamily::BinaryOutput, 14, 0)->Hint(), "");
  EXPECT_EQ(tables.RowEdit(RowFamily::Valve, 15, 0)->Hint(), "");
}

// Every helper addresses the same function block, kBlock, so each test reads back the labels of
// the block whose combos it set.
class BlockLabelsTest : public MainWindowTest {
 protected:
  TComboBox& BlockCombo(int member) {
    return *form->ChannelControls.Copy<TComboBox>(PanelFamily::FunctionBlockControls, member,
                                                  kBlock);
  }
  String Caption(int member) {
    return form->ChannelControls.CopyControl(PanelFamily::FunctionBlockControls, member, kBlock)
        ->Caption();
  }
  String Hint(int member) {
    return form->ChannelControls.CopyControl(PanelFamily::FunctionBlockControls, member, kBlock)
        ->Hint();
  }
  static constexpr int kBlock = 4;  // block 2 of function group 2
};

// The three IO combos go to item 0 before the type and timer kind are chosen. Timer kind 0 labels
// the inputs "Enable" and "Limit (x100ms)", and kind 1 labels them "Duty/Enable" and "Interval
// (x100ms)", on the captions and on the edits' hints alike.
TEST_F(BlockLabelsTest, ATimerBlocksInputsFollowItsKind) {
  Start(PluginProject{});
  for (int member : {BlockMember::Input1Combo, BlockMember::Input2Combo, BlockMember::OutputCombo})
    BlockCombo(member).SetItemIndex(0);
  BlockCombo(BlockMember::TypeCombo).SetItemIndex(2);
  BlockCombo(BlockMember::TimerKindCombo).SetItemIndex(0);
  form->objectRowStates.SetObjectRowHints();
  EXPECT_EQ(Caption(BlockMember::Input1Label), "Enable");
  EXPECT_EQ(Caption(BlockMember::Input2Label), "Limit (x100ms)");
  EXPECT_EQ(Hint(BlockMember::Input2Edit), "Limit (x100ms)");

  BlockCombo(BlockMember::TimerKindCombo).SetItemIndex(1);
  form->objectRowStates.SetObjectRowHints();
  EXPECT_EQ(Caption(BlockMember::Input1Label), "Duty/Enable");
  EXPECT_EQ(Caption(BlockMember::Input2Label), "Interval (x100ms)");
  EXPECT_EQ(Hint(BlockMember::Input1Edit), "Duty/Enable");

  // A block set back to no type keeps its labels.
  BlockCombo(BlockMember::TypeCombo).SetItemIndex(0);
  // Type item 0 leaves the labels of the last kind, "Duty/Enable", in place.
  form->objectRowStates.SetObjectRowHints();
  EXPECT_EQ(Caption(BlockMember::Input1Label), "Duty/Enable");
}

TEST_F(BlockLabelsTest, AnIoOnAConstantKeepsItsLabel) {
  Start(PluginProject{});
  BlockCombo(BlockMember::TypeCombo).SetItemIndex(3);    // counter
  BlockCombo(BlockMember::Input1Combo).SetItemIndex(3);  // "Ct 1"
  BlockCombo(BlockMember::CounterLimitCombo).SetItemIndex(0);
  // With input 1 on item 3 ("Ct 1") the first label stays "Input 1" instead of taking the
  // counter's label. The second input still gets "Enable".
  form->objectRowStates.SetObjectRowHints();
  EXPECT_EQ(Caption(BlockMember::Input1Label), "Input 1");
  EXPECT_EQ(Caption(BlockMember::Input2Label), "Enable");
}

}  // namespace
