// The function blocks as the user changes them: their controls, their objects
// in the object table and their bytes in the block grid.
#include "ostrel/project/function_block_items.h"
#include "tests/ostrel/window/function_block_fixture.h"

using namespace project;

namespace {

namespace BM = BlockMember;

// Copies the combo's items so they compare with the expected vectors.
std::vector<std::string> ItemsOf(const TComboBox& combo) { return combo.Items().ToVector(); }

// Turns one of the item tables into strings, the form ItemsOf returns.
std::vector<std::string> Texts(std::span<const std::string_view> items) {
  return {items.begin(), items.end()};
}

TEST_F(FunctionBlockTest, ANewBlockGetsTheObjectsOfItsFirstItems) {
  struct Case {
    int type;
    std::vector<int> objects;
    std::vector<std::uint8_t> flags;
    std::vector<std::string> input1Items;
    std::vector<std::string> input2Items;
  };
  // Offsets as the tests below use them: 0, 1 and 2 are input 1 as bit, byte and two bytes; 3 is
  // input 2 as a bit; 4 is a byte that a timer's input 2 or a counter's limit takes; 6 and 8 are
  // the output as bit and two bytes.
  const Case cases[] = {
      {kLogic, {0, 3, 6}, {0xF7, 0xF7, 0x4F}, Texts(kLogicInputItems), Texts(kLogicInputItems)},
      {kTimer,
       {0, 4, 6},
       {0xF7, 0xFF, 0x4F},
       Texts(kObjectOrVariableItems),
       Texts(kTimerInput2Items)},
      {kCounter,
       {0, 3, 6},
       {0xF7, 0xF7, 0x4F},
       Texts(kObjectOrVariableItems),
       Texts(kCounterInput2Items)},
  };
  Start(PluginProject{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Cleared for each case, so the check further down proves this very pick marked the project
    // modified.
    form->State().edits.ProjectModified = 0;
    // All three cases reuse block 2 of group 1, each pick replacing the previous type's objects.
    Pick(1, 2, BM::TypeCombo, c.type);
    EXPECT_EQ(Objects(1, 2), c.objects);
    for (std::size_t i = 0; i < c.objects.size(); ++i)
      EXPECT_EQ(Record(1, 2, c.objects[i]).flags(), c.flags[i]);
    const FunctionBlockView view = View(1, 2);
    EXPECT_EQ(ItemsOf(view.Combo(BM::Input1Combo)), c.input1Items);
    EXPECT_EQ(ItemsOf(view.Combo(BM::Input2Combo)), c.input2Items);
    for (const int member : {BM::Input1Edit, BM::Input2Edit, BM::OutputEdit})
      EXPECT_TRUE(view.Control(member).Enabled() && view.Control(member).Visible());
    // The default name numbers the block 3g+b+1 and then the input: group 1, block 2 gives 3+2+1 =
    // 6, hence 6.1.
    EXPECT_EQ(view.Edit(BM::Input1Edit).Text(), "In Logic 6.1 bit");
    EXPECT_EQ(Record(1, 2, 0).name(), "In Logic 6.1 bit");
    // Only the combos of the picked type are shown.
    EXPECT_EQ(view.Control(BM::OperationCombo).Visible(), c.type == kLogic);
    EXPECT_EQ(view.Control(BM::TimerKindCombo).Visible(), c.type == kTimer);
    EXPECT_EQ(view.Control(BM::CounterModeCombo).Visible(), c.type == kCounter);
    EXPECT_EQ(view.Control(BM::CounterLimitCombo).Visible(), c.type == kCounter);
    EXPECT_EQ(form->State().edits.ProjectModified, 1);
    EXPECT_EQ(form->State().edits.ChangeInProgress, 0);
    // The block grid holds the new type at the block's byte 3g + b of each row.
    EXPECT_EQ(form->Data().blob.at(GridRow::Type + 5), c.type);
    EXPECT_EQ(form->Data().blob.at(GridRow::Input1 + 5), 0);
    EXPECT_EQ(form->Data().blob.at(GridRow::Type + 4), 0);  // block 1 of group 2: "<NA>"
  }
  // A new counter's limit is a constant: no limit object, no limit name.
  EXPECT_EQ(View(1, 2).Item(BM::CounterLimitCombo), 2);
  EXPECT_FALSE(View(1, 2).Control(BM::CounterLimitEdit).Visible());
  // Item 2 of the limit combo reaches the counter limit row at byte 5.
  EXPECT_EQ(form->Data().blob.at(GridRow::CounterLimit + 5), 2);
}

TEST_F(FunctionBlockTest, NoTypeDeletesTheBlocksObjectsAndEmptiesItsControls) {
  Start(PluginProject{});
  Pick(0, 1, BM::TypeCombo, kLogic);
  Pick(0, 1, BM::TypeCombo, 0);
  EXPECT_TRUE(Objects(0, 1).empty());
  const FunctionBlockView view = View(0, 1);
  // With no type, the operation combo stays in view but cannot be used, and every item index below
  // is cleared to -1.
  EXPECT_TRUE(view.Control(BM::OperationCombo).Visible());
  EXPECT_FALSE(view.Control(BM::OperationCombo).Enabled());
  for (const int member : {BM::OperationCombo, BM::Input1Combo, BM::OutputCombo, BM::TelegramCombo})
    EXPECT_EQ(view.Item(member), -1);
  for (const int member : {BM::Input1Edit, BM::Input2Edit, BM::OutputEdit}) {
    EXPECT_EQ(view.Edit(member).Text(), "");
    EXPECT_FALSE(view.Edit(member).Enabled());
  }
  // Block 1 of group 0 is byte 1 of each row, back to unset.
  EXPECT_EQ(form->Data().blob.at(GridRow::Input1 + 1), 0xFF);
}

TEST_F(FunctionBlockTest, ATimerSwitchedToPwmReadsABytePerInputAndBack) {
  Start(PluginProject{});
  Pick(2, 0, BM::TypeCombo, kTimer);
  const FunctionBlockView view = View(2, 0);
  auto caption = [&](int member) { return view.Control(member).Caption(); };
  EXPECT_EQ(caption(BM::Input1Label), "Enable");
  EXPECT_EQ(caption(BM::Input2Label), "Limit (x100ms)");

  // PWM moves input 1 from the bit object at offset 0 to the byte at offset 1, and renames the
  // labels and the edit's hint.
  Pick(2, 0, BM::TimerKindCombo, 1);
  EXPECT_EQ(ItemsOf(view.Combo(BM::Input1Combo)), Texts(kPwmInput1Items));
  EXPECT_EQ(view.Combo(BM::Input1Combo).Text(), "Byte");
  EXPECT_EQ(Objects(2, 0), (std::vector<int>{1, 4, 6}));
  EXPECT_EQ(Record(2, 0, 1).name(), "In Logic 7.1 Byte");
  EXPECT_EQ(caption(BM::Input1Label), "Duty/Enable");
  EXPECT_EQ(caption(BM::Input2Label), "Interval (x100ms)");
  EXPECT_EQ(view.Control(BM::Input1Edit).Hint(), "Duty/Enable");
  // Group 2, block 0 is byte 3*2+0 = 6.
  EXPECT_EQ(form->Data().blob.at(GridRow::TimerKind + 6), 1);

  // "2 Bytes" is item 1 of the PWM list; a variable leaves the input without object.
  Pick(2, 0, BM::Input1Combo, 1);
  EXPECT_EQ(Objects(2, 0), (std::vector<int>{2, 4, 6}));
  // Item 2 is a variable, so offset 2 goes and input 1 is left with no object, its edit hidden.
  Pick(2, 0, BM::Input1Combo, 2);
  EXPECT_EQ(Objects(2, 0), (std::vector<int>{4, 6}));
  EXPECT_FALSE(view.Control(BM::Input1Edit).Visible());

  // Back on the plain timer, the list and the bit object at offset 0 return.
  Pick(2, 0, BM::TimerKindCombo, 0);
  EXPECT_EQ(ItemsOf(view.Combo(BM::Input1Combo)), Texts(kObjectOrVariableItems));
  EXPECT_EQ(view.Combo(BM::Input1Combo).Text(), "Bit");
  EXPECT_EQ(Objects(2, 0), (std::vector<int>{0, 4, 6}));
  EXPECT_EQ(caption(BM::Input1Label), "Enable");
}

TEST_F(FunctionBlockTest, ALogicInputOnAConstantHasNoObjectUntilAnObjectIsChosenAgain) {
  Start(PluginProject{});
  Pick(0, 0, BM::TypeCombo, kLogic);
  const FunctionBlockView view = View(0, 0);
  Pick(0, 0, BM::Input1Combo, 4);  // "Ct 2"
  EXPECT_EQ(Objects(0, 0), (std::vector<int>{3, 6}));
  EXPECT_FALSE(view.Control(BM::Input1Edit).Visible());
  EXPECT_FALSE(view.Control(BM::Input1Edit).Enabled());
  // The grid keeps the item index, 4, in block 0's byte of the input 1 row.
  EXPECT_EQ(form->Data().blob.at(GridRow::Input1), 4);

  Pick(0, 0, BM::Input1Combo, 1);  // "Byte"
  // Choosing an object again makes the byte one at offset 1, with the same flags as a bit input.
  EXPECT_EQ(Objects(0, 0), (std::vector<int>{1, 3, 6}));
  EXPECT_EQ(Record(0, 0, 1).flags(), 0xF7);
  EXPECT_TRUE(view.Control(BM::Input1Edit).Visible() && view.Control(BM::Input1Edit).Enabled());
  EXPECT_EQ(view.Edit(BM::Input1Edit).Text(), "In Logic 1.1 Byte");
}

TEST_F(FunctionBlockTest, ALogicOutputOfTwoBytesOffersItsFormat) {
  Start(PluginProject{});
  Pick(0, 2, BM::TypeCombo, kLogic);
  const FunctionBlockView view = View(0, 2);
  // The picks alternate around item 2, the only one offering the two-byte format, so the combo and
  // its label must follow each change.
  const std::pair<int, bool> choices[] = {{2, true}, {0, false}, {2, true}, {1, false}, {2, true}};
  for (const auto& [output, offered] : choices) {
    Pick(0, 2, BM::OutputCombo, output);
    EXPECT_EQ(view.Control(BM::TwoByteCombo).Visible(), offered) << output;
    EXPECT_EQ(view.Control(BM::TwoByteLabel).Visible(), offered) << output;
  }
  // The last pick left item 2, so the output is the two-byte object at offset 8, flagged like the
  // bit output.
  EXPECT_EQ(Objects(0, 2), (std::vector<int>{0, 3, 8}));
  EXPECT_EQ(Record(0, 2, 8).flags(), 0x4F);

  // The format and the operation reach the grid with the next store only.
  form->State().edits.ProjectModified = 0;
  Pick(0, 2, BM::TwoByteCombo, 1);
  Pick(0, 2, BM::OperationCombo, 5);
  // Neither pick marked the project or touched the grid; StoreChannelTypes then writes both bytes
  // of block 2.
  EXPECT_EQ(form->State().edits.ProjectModified, 0);
  EXPECT_EQ(form->Data().blob.at(GridRow::TwoByte + 2), 0);
  form->StoreChannelTypes();
  EXPECT_EQ(form->Data().blob.at(GridRow::TwoByte + 2), 1);
  EXPECT_EQ(form->Data().blob.at(GridRow::Operation + 2), 5);
}

TEST_F(FunctionBlockTest, ACountersLimitObjectFollowsItsLimitWhicheverComboChanged) {
  Start(PluginProject{});
  Pick(1, 0, BM::TypeCombo, kCounter);
  const FunctionBlockView view = View(1, 0);
  TControl& limitEdit = view.Control(BM::CounterLimitEdit);

  Pick(1, 0, BM::CounterLimitCombo, 1);  // "E2_2BYTES"
  EXPECT_EQ(Objects(1, 0), (std::vector<int>{0, 3, 5, 6}));
  EXPECT_EQ(Record(1, 0, 5).flags(), 0xFF);
  EXPECT_TRUE(limitEdit.Visible() && limitEdit.Enabled());
  EXPECT_EQ(view.Edit(BM::CounterLimitEdit).Text(), "In Logic 4.2 Word");
  // A limit object changes input 2's caption to Enable.
  EXPECT_EQ(view.Control(BM::Input2Label).Caption(), "Enable");

  Pick(1, 0, BM::CounterLimitCombo, 5);  // "VAR_1"
  // VAR_1 is a variable, so the limit object at offset 5 is deleted and its edit hidden.
  EXPECT_EQ(Objects(1, 0), (std::vector<int>{0, 3, 6}));
  EXPECT_FALSE(limitEdit.Visible());

  // Input 2's only item re-made with the limit on "E2_BYTE": both come back.
  Pick(1, 0, BM::CounterLimitCombo, 0);
  // Offset 4 holds the E2_BYTE limit's object; its slot is kept to show that re-making input 2
  // leaves it alone.
  const std::uint16_t limitSlot = Slot(1, 0, 4);
  // Input 2's bit object is deleted outside the window, so the pick must make it again.
  DeleteObject(form->Data(), ObjectRange::OneBit, Key(1, 0, 3));
  Pick(1, 0, BM::Input2Combo, 0);
  EXPECT_EQ(Objects(1, 0), (std::vector<int>{0, 3, 4, 6}));
  EXPECT_EQ(Slot(1, 0, 4), limitSlot);
  EXPECT_EQ(Record(1, 0, 3).flags(), 0xF7);
  EXPECT_TRUE(view.Control(BM::Input2Edit).Enabled());
}

TEST_F(FunctionBlockTest, AFullRangeLeavesTheInputWithoutObjectAndItsEditDisabled) {
  PluginProject project;
  // Allocates one-bit objects under keys 4, 9, n until the range is full; the loop ends at the
  // first failed allocation.
  for (std::uint8_t n = 1; AllocateObject(*project.blob, ObjectRange::OneBit, {4, 9, n}, "", 0);)
    ++n;
  Start(project);
  Pick(0, 0, BM::TypeCombo, kLogic);
  // No logic object fits, since both inputs and the output need room in the full one-bit range.
  EXPECT_TRUE(Objects(0, 0).empty());
  EXPECT_FALSE(View(0, 0).Control(BM::Input1Edit).Enabled());
  // A byte has room: the next choice gets its object.
  Pick(0, 0, BM::Input1Combo, 1);
  EXPECT_EQ(Objects(0, 0), (std::vector<int>{1}));
  EXPECT_TRUE(View(0, 0).Control(BM::Input1Edit).Enabled());
}

// A choice never deletes an object it makes again: the object keeps its slot
// and group associations, under the name the choice gives it.
TEST_F(FunctionBlockTest, ChoicesKeepTheSlotsAndAssociationsOfObjectsTheyMakeAgain) {
  PluginProject project;
  // From the default entry 10 on, Door, Window and Lamp are associated in entries 10, 11 and 12,
  // each entry naming itself as the object.
  AddBlockObjects(project, 0, 0, {{0, "Door", 0xF7}, {3, "Window", 0xF7}, {6, "Lamp", 0x4F}});
  // Logic with item 0 for both inputs and the output matches the three objects just made, so the
  // window loads them as they are.
  SetGrid(*project.blob, 0, 0, {.type = 1, .input1 = 0, .input2 = 0, .output = 0});
  Start(project);
  const AssociationTable& associations = form->Data().associations;
  const FunctionBlockView view = View(0, 0);
  EXPECT_EQ(view.Edit(BM::Input1Edit).Text(), "Door");
  const std::uint16_t doorSlot = Slot(0, 0, 0), lampSlot = Slot(0, 0, 6);

  // The type shown picked again: the same objects, with their default names.
  Pick(0, 0, BM::TypeCombo, kLogic);
  EXPECT_EQ(Objects(0, 0), (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(Slot(0, 0, 0), doorSlot);
  EXPECT_EQ(Record(0, 0, 0).name(), "In Logic 1.1 bit");
  // All three associations survive the re-pick.
  for (std::size_t entry : {10, 11, 12}) EXPECT_EQ(associations.object(entry), entry);

  // A timer keeps input 1 and the output; input 2 moves to a byte.
  Pick(0, 0, BM::TypeCombo, kTimer);
  // The timer's input 2 is the byte at offset 4, so only Window's bit object at offset 3 is
  // deleted.
  EXPECT_EQ(Objects(0, 0), (std::vector<int>{0, 4, 6}));
  EXPECT_EQ(Slot(0, 0, 0), doorSlot);
  EXPECT_EQ(Slot(0, 0, 6), lampSlot);
  EXPECT_EQ(associations.object(10), 10);
  EXPECT_EQ(associations.object(11), 0xFFFF);  // input 2's bit object went with its association
  EXPECT_EQ(associations.object(12), 12);

  // The input shown picked again keeps its object too.
  Pick(0, 0, BM::Input1Combo, 0);
  EXPECT_EQ(Slot(0, 0, 0), doorSlot);
  EXPECT_EQ(associations.object(10), 10);
}

}  // namespace
