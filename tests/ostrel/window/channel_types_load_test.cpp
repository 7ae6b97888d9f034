// The channel types and the function blocks loaded back from the blob: the
// combos take the stored item indexes, the blocks' name edits show their
// objects, and a store of the loaded window writes the same grid again.
#include <sstream>

#include "ostrel/project/function_block_items.h"
#include "tests/ostrel/window/function_block_fixture.h"

using namespace project;

namespace {

namespace BM = BlockMember;

TEST_F(FunctionBlockTest, LoadSetsTheChannelCombosFromTheirTypeBytes) {
  struct Case {
    int combo;
    std::uint8_t byte;
    int item;
    std::uint8_t stored;  // the byte a store writes back
  };
  const Case cases[] = {
      {1, 1, 1, 1}, {2, 0xFF, -1, 0xFF}, {3, 9, -1, 0xFF},  // past the items: none
      {9, 4, 4, 4}, {17, 3, 3, 3},       {18, 2, 2, 2},    {32, 0, 0, 0},
  };
  PluginProject project;
  for (const Case& c : cases) project.blob->at(BlobOffset::ChannelTypes + c.combo - 1) = c.byte;
  Start(project);
  form->StoreChannelTypes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combo);
    EXPECT_EQ(Combo(c.combo).ItemIndex(), c.item);
    EXPECT_EQ(form->Data().blob.at(BlobOffset::ChannelTypes + c.combo - 1), c.stored);
  }
}

TEST_F(FunctionBlockTest, LoadSetsEachBlocksCombosInTheListsOfItsTypeAndKind) {
  PluginProject project;
  SetGrid(*project.blob, 0, 1,
          {.type = 2, .telegram = 1, .input1 = 1, .input2 = 0, .output = 2, .timerKind = 1});
  SetGrid(*project.blob, 1, 0,
          {.type = 1, .operation = 7, .twoByte = 1, .input1 = 4, .input2 = 1, .output = 2});
  SetGrid(*project.blob, 1, 1, {.type = 1, .input1 = 40});  // no such input item
  SetGrid(*project.blob, 2, 2, {.type = 7});                // no such type
  Start(project);

  const FunctionBlockView pwm = View(0, 1);
  EXPECT_EQ(pwm.Item(BM::TypeCombo), kTimer);
  EXPECT_EQ(pwm.Combo(BM::Input1Combo).Items().ToVector(),
            std::vector<std::string>(std::begin(kPwmInput1Items), std::end(kPwmInput1Items)));
  EXPECT_EQ(pwm.Combo(BM::Input1Combo).Text(), "2 Bytes");
  EXPECT_EQ(pwm.Combo(BM::Input2Combo).Text(), "Byte");
  EXPECT_EQ(pwm.Item(BM::TelegramCombo), 1);
  EXPECT_TRUE(pwm.Control(BM::TimerKindCombo).Visible());
  EXPECT_EQ(pwm.Control(BM::Input1Label).Caption(), "Duty/Enable");
  // The blob had none of the block's objects: the load makes them, edits disabled.
  EXPECT_EQ(Objects(0, 1), (std::vector<int>{2, 4, 8}));
  EXPECT_EQ(Record(0, 1, 4).flags(), 0xF7);  // remade as a logic input, not with a timer's 0xFF
  EXPECT_EQ(pwm.Edit(BM::Input1Edit).Text(), "In Logic 2.1 Word");
  EXPECT_FALSE(pwm.Control(BM::Input1Edit).Enabled());

  const FunctionBlockView logic = View(1, 0);
  EXPECT_EQ(logic.Item(BM::OperationCombo), 7);
  EXPECT_EQ(logic.Item(BM::TwoByteCombo), 1);
  EXPECT_TRUE(logic.Control(BM::TwoByteCombo).Visible());
  EXPECT_FALSE(logic.Control(BM::Input1Edit).Visible());  // "Ct 2"
  EXPECT_EQ(Objects(1, 0), (std::vector<int>{4, 8}));

  // A byte outside the items selects nothing, makes nothing and is stored as unset.
  EXPECT_EQ(View(1, 1).Item(BM::Input1Combo), -1);
  EXPECT_TRUE(View(1, 1).Control(BM::Input1Edit).Visible());
  EXPECT_EQ(Objects(1, 1), (std::vector<int>{3, 6}));
  EXPECT_EQ(View(2, 2).Item(BM::TypeCombo), -1);
  EXPECT_TRUE(Objects(2, 2).empty());
  EXPECT_EQ(form->State().edits.ProjectModified, 0);
  form->StoreChannelTypes();
  EXPECT_EQ(GridByte(GridRow::Input1, 1, 1), 0xFF);
  EXPECT_EQ(GridByte(GridRow::Type, 2, 2), 0xFF);
  // An unset byte of a block with a type was shown as its first item.
  EXPECT_EQ(GridByte(GridRow::Operation, 1, 1), 0);
  EXPECT_EQ(GridByte(GridRow::Type, 0, 0), 0);
}

// A counter's input 2 and its limit share one place; the load makes the one
// that is missing alone and leaves the other with its name and associations.
struct MissingCounterObject {
  std::uint8_t limit;  // the limit combo's item
  BlockObject kept;
  int made;
  std::uint8_t madeFlags;
  int madeEdit;
  int keptEdit;
};

class CounterLoadTest : public FunctionBlockTest,
                        public ::testing::WithParamInterface<MissingCounterObject> {};

TEST_P(CounterLoadTest, ALoadMakesACountersMissingInput2OrLimitAlone) {
  const MissingCounterObject& c = GetParam();
  PluginProject project;
  AddBlockObjects(project, 2, 1, {c.kept, {0, "Pulses", 0xF7}, {6, "Count", 0x4F}});
  const std::uint16_t keptSlot = FindObjectSlot(
      *project.blob, FunctionBlockObjectRange(c.kept.offset), Key(2, 1, c.kept.offset));
  SetGrid(*project.blob, 2, 1,
          {.type = 3, .counterLimit = c.limit, .input1 = 0, .input2 = 0, .output = 0});
  Start(project);
  const FunctionBlockView view = View(2, 1);
  EXPECT_EQ(Slot(2, 1, c.kept.offset), keptSlot);
  EXPECT_EQ(Record(2, 1, c.kept.offset).name(), c.kept.name);
  EXPECT_EQ(form->Data().associations.object(10), 10);
  EXPECT_EQ(view.Edit(c.keptEdit).Text(), c.kept.name);
  EXPECT_TRUE(view.Control(c.keptEdit).Enabled());
  ASSERT_NE(Slot(2, 1, c.made), kNoSlot);
  EXPECT_EQ(Record(2, 1, c.made).flags(), c.madeFlags);
  EXPECT_EQ(Record(2, 1, c.made).name(), view.Edit(c.madeEdit).Text());
  EXPECT_FALSE(view.Control(c.madeEdit).Enabled());
  EXPECT_EQ(view.Edit(BM::Input1Edit).Text(), "Pulses");
}

INSTANTIATE_TEST_SUITE_P(
    InputTwoOrLimit, CounterLoadTest,
    ::testing::Values(
        MissingCounterObject{
            0, {4, "Maximum", 0xFF}, 3, 0xF7, BM::Input2Edit, BM::CounterLimitEdit},
        MissingCounterObject{
            1, {3, "Enable", 0xF7}, 5, 0xFF, BM::CounterLimitEdit, BM::Input2Edit}),
    [](const auto& info) { return info.param.made == 3 ? "MissingInput2" : "MissingLimit"; });

// What the user sees of every block: each shown control, enabled or not, with
// its item and list or its text.
std::string ShownBlocks(const TForm1& form) {
  std::ostringstream text;
  for (int block = 0; block < kFunctionGroups * kBlocksPerGroup; ++block) {
    const FunctionBlockView view(form.ChannelControls, block / 3, block % 3);
    for (int member = 0; member < BM::Count; ++member) {
      const TControl& control = view.Control(member);
      if (!control.Visible()) continue;
      // A timer's operation combo lies beneath its timer kind: hidden when the
      // user made the block, as built when it was loaded, never seen.
      if (member == BM::OperationCombo &&
          view.Item(BM::TypeCombo) == static_cast<int>(FunctionBlockType::Timer))
        continue;
      text << block << "." << member << (control.Enabled() ? " enabled" : " disabled");
      if (const auto* combo = dynamic_cast<const TComboBox*>(&control))
        text << " " << combo->ItemIndex() << " of " << combo->Items().Count();
      if (const auto* edit = dynamic_cast<const TEdit*>(&control))
        text << " '" << edit->Text() << "'";
      text << "\n";
    }
  }
  return text.str();
}

TEST_F(FunctionBlockTest, AStoredGridLoadsBackIntoTheSameBlocks) {
  Start(PluginProject{});
  Pick(0, 0, BM::TypeCombo, kLogic);
  Pick(0, 0, BM::OperationCombo, 3);
  Pick(0, 0, BM::OutputCombo, 2);
  Pick(0, 0, BM::TwoByteCombo, 1);
  Pick(0, 0, BM::TelegramCombo, 1);
  Pick(0, 0, BM::Input2Combo, 5);
  Pick(1, 1, BM::TypeCombo, kTimer);
  Pick(1, 1, BM::TimerKindCombo, 1);
  Pick(1, 1, BM::Input1Combo, 1);
  Pick(2, 2, BM::TypeCombo, kCounter);
  Pick(2, 2, BM::CounterLimitCombo, 1);
  Pick(2, 2, BM::CounterModeCombo, 2);
  form->StoreChannelTypes();
  const std::string edited = ShownBlocks(*form);
  DeviceBlob stored = form->Data().blob;

  // Loaded over another configuration, then stored, twice: the first store may
  // write an unset byte as the first item, the second writes what the first did.
  Pick(0, 0, BM::TypeCombo, kTimer);
  Pick(1, 1, BM::TypeCombo, 0);
  Pick(2, 2, BM::TypeCombo, kLogic);
  for (int cycle = 1; cycle <= 2; ++cycle) {
    SCOPED_TRACE(cycle);
    form->Data().blob = stored;
    form->channelTypesLoad.LoadChannelTypes();
    form->functionBlocks.LoadFunctionBlockObjects();
    EXPECT_EQ(ShownBlocks(*form), edited);
    form->StoreChannelTypes();
    if (cycle == 2) {
      EXPECT_EQ(form->Data().blob.bytes, stored.bytes);
    }
    stored = form->Data().blob;
  }
}

// A Logic block whose output object is gone gets it back at the load, under
// its default name with an output's flags and its name edit closed; the
// inputs that were there keep their names.
TEST_F(FunctionBlockTest, ALoadRemakesAMissingLogicOutput) {
  PluginProject project;
  SetGrid(*project.blob, 0, 0, {.type = 1, .input1 = 0, .input2 = 0, .output = 0});
  AddBlockObjects(project, 0, 0, {{0, "Door contact", 0xF7}, {3, "Window contact", 0xF7}});
  Start(project);
  EXPECT_EQ(Objects(0, 0), (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(Record(0, 0, 6).name(), "Out Logic 1.0 bit");
  EXPECT_EQ(Record(0, 0, 6).flags(), 0x4F);
  const FunctionBlockView view = View(0, 0);
  EXPECT_EQ(view.Edit(BM::OutputEdit).Text(), "Out Logic 1.0 bit");
  EXPECT_FALSE(view.Control(BM::OutputEdit).Enabled());
  EXPECT_EQ(view.Edit(BM::Input1Edit).Text(), "Door contact");
  EXPECT_EQ(view.Edit(BM::Input2Edit).Text(), "Window contact");
  EXPECT_TRUE(view.Control(BM::Input1Edit).Enabled());
}

// A stored item byte past its list selects nothing: the load keeps the IO's
// objects, their names and their group associations, and shows the name edit.
TEST_F(FunctionBlockTest, ALoadKeepsTheObjectsOfAnIoWhoseByteSelectsNoItem) {
  PluginProject project;
  SetGrid(*project.blob, 0, 0, {.type = 1, .input1 = 40, .input2 = 40, .output = 40});
  AddBlockObjects(project, 0, 0,
                  {{0, "Door contact", 0xF7}, {4, "Set point", 0xF7}, {8, "Heating", 0x4F}});
  SetGrid(*project.blob, 0, 1,
          {.type = 3, .counterLimit = 2, .input1 = 40, .input2 = 0, .output = 40});
  AddBlockObjects(project, 0, 1, {{1, "Pump runs", 0xF7}, {6, "Service due", 0x4F}}, 20);
  Start(project);
  const struct {
    int block;
    int offset;
    const char* name;
    int edit;
    std::uint16_t entry;
  } kept[] = {{0, 0, "Door contact", BM::Input1Edit, 10},
              {0, 4, "Set point", BM::Input2Edit, 11},
              {0, 8, "Heating", BM::OutputEdit, 12},
              {1, 1, "Pump runs", BM::Input1Edit, 20},
              {1, 6, "Service due", BM::OutputEdit, 21}};
  for (const auto& object : kept) {
    SCOPED_TRACE(object.name);
    ASSERT_NE(Slot(0, object.block, object.offset), kNoSlot);
    EXPECT_EQ(Record(0, object.block, object.offset).name(), object.name);
    EXPECT_EQ(form->Data().associations.object(object.entry), object.entry);
    EXPECT_TRUE(View(0, object.block).Control(object.edit).Visible());
  }
  EXPECT_EQ(Objects(0, 0), (std::vector<int>{0, 4, 8}));
  EXPECT_EQ(Objects(0, 1), (std::vector<int>{1, 3, 6}));  // input 2's bit was missing: made
}

// A counter's input-2 byte that selects nothing makes no input-2 object; a
// loaded timer leaves its operation combo as the window was built, beneath
// the timer kind the user sees.
TEST_F(FunctionBlockTest, ALoadMakesNoObjectForACountersEmptyInput2AndLeavesATimersOperation) {
  PluginProject project;
  SetGrid(*project.blob, 0, 0,
          {.type = 3, .counterLimit = 2, .input1 = 0, .input2 = 5, .output = 0});
  SetGrid(*project.blob, 0, 1,
          {.type = 2, .operation = 0, .input1 = 0, .input2 = 0, .output = 0, .timerKind = 0});
  Start(project);
  EXPECT_EQ(Objects(0, 0), (std::vector<int>{0, 6}));
  const FunctionBlockView timer = View(0, 1);
  EXPECT_TRUE(timer.Control(BM::OperationCombo).Visible());
  EXPECT_FALSE(timer.Control(BM::OperationCombo).Enabled());
  user::ActivatePage(*form->PageControl, kLogicPage);
  const TControl& kind = timer.Control(BM::TimerKindCombo);
  EXPECT_EQ(user::ControlAt(*kind.Parent(), kind.Left() + kind.Width() / 2,
                            kind.Top() + kind.Height() / 2),
            &kind);
}

// The timer's input 2 remade at a load reaches ETS3 with the logic flags 0xF7.
TEST_F(FunctionBlockTest, ATimersRemadeInput2IsPublishedWithTheLogicFlags) {
  PluginProject project;
  SetGrid(*project.blob, 0, 1, {.type = 2, .input1 = 0, .input2 = 0, .output = 0, .timerKind = 0});
  Start(project);
  const std::uint16_t slot = Slot(0, 1, 4);
  ASSERT_NE(slot, kNoSlot);
  constexpr std::uint16_t kEntry = 40;
  form->Data().lists.indexB.map(slot + 1, kEntry);
  form->State().edits.ObjectNamesModified = 1;
  user::Click(*form->saveAndCloseButtons.Apply);
  server.waitForMessages(loadMessages + 4, kPatience);
  const auto received = server.received();
  const auto table = std::find_if(received.begin(), received.end(),
                                  [](const Bytes& m) { return m[0] == CmdStoreFlagTable; });
  ASSERT_NE(table, received.end());
  EXPECT_EQ((*table)[PipeOffset::Payload + kEntry], 0xF7);
}

}  // namespace
