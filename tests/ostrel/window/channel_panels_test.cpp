// The per-channel copies the load builds from the channel-1 templates: their
// number, places, Tags and states after the build, read back from the window.
#include <functional>

#include "ostrel/window/channel_families.h"
#include "tests/ostrel/main_window_fixture.h"

namespace {

// Every copy and row control in the tables, family by family.
int CountCopies(const ChannelControlTables& tables) {
  int copies = 0;
  for (const ChannelFamily& family : ChannelFamilies()) {
    for (int index = 0; index < family.count; ++index) {
      for (int m = 0; m < static_cast<int>(family.members.size()); ++m)
        copies += tables.CopyControl(family.id, m, index) != nullptr;
      if (!family.rows) continue;
      for (int row = 0; row < family.rows->capacity; ++row)
        copies += (tables.RowEdit(family.rows->family, index, row) != nullptr) +
                  (tables.RowCheck(family.rows->family, index, row) != nullptr);
    }
  }
  return copies;
}

TEST_F(MainWindowTest, TheLoadBuildsEveryCopyOnce) {
  Start(PluginProject{});
  ASSERT_TRUE(form->ChannelControls.Built());
  EXPECT_EQ(CountCopies(form->ChannelControls), 1975);
  // A second call (a later load) makes no further copies.
  const int components = form->ComponentCount();
  form->BuildChannelPanels();
  EXPECT_EQ(form->ComponentCount(), components);
}

TEST_F(MainWindowTest, TheHiddenRunBuildsTheCopiesToo) {
  Start(PluginProject{}, true);
  EXPECT_EQ(CountCopies(form->ChannelControls), 1975);
}

// Copies have no names: a look-up by name finds the hidden channel-1 template.
TEST_F(MainWindowTest, ALookUpByNameFindsOnlyTheHiddenTemplate) {
  Start(PluginProject{});
  for (const char* name : {"Group_O1", "Group_FC1_Param", "GroupScript", "Group_FB"}) {
    SCOPED_TRACE(name);
    auto* found = form->RequireComponent<TGroupBox>(name);
    EXPECT_FALSE(found->Visible());
    for (const ChannelFamily& family : ChannelFamilies())
      for (int index = 0; index < family.count; ++index)
        EXPECT_NE(form->ChannelControls.CopyControl(family.id, 0, index), found);
  }
  // Constant 1 of group 1 stands visible, its copy exactly over it.
  auto* constant = form->RequireComponent<TEdit>("Edit_FBG_CT1");
  TControl* copy = form->ChannelControls.CopyControl(PanelFamily::FunctionGroupConstants,
                                                     ConstantMember::Edit1, 0);
  EXPECT_TRUE(constant->Visible());
  EXPECT_EQ(copy->Parent(), constant->Parent());
  EXPECT_EQ(copy->Left(), constant->Left());
  EXPECT_EQ(copy->Top(), constant->Top());
}

struct CopyPlace {
  const char* what;
  PanelFamily family;
  int member;
  int index;
  const char* parent;  // the parent's name; empty for an unnamed copy
  int left;
  int top;
  long tag;
};

TEST_F(MainWindowTest, CopiesStandInTheirChannelsColumnWithTheirTags) {
  Start(PluginProject{});
  using enum PanelFamily;
  const CopyPlace places[] = {
      {"output 16", BinaryOutputPanels, BinaryOutputMember::OutputsGroup, 15, "Outputs", 1104, 56,
       0},
      {"output 16 parameters", BinaryOutputPanels, BinaryOutputMember::ParametersGroup, 15,
       "Parameters", 1104, 56, 0},
      {"blind pair 8", BlindOutputPanels, BlindOutputMember::OutputsGroup, 7, "Outputs", 1032, 56,
       0},
      {"fan coil 2", FanCoilPanels, FanCoilMember::ParametersGroup, 1, "Parameters", 600, 56, 0},
      {"input 3", BinaryInputPanels, BinaryInputMember::OutputsGroup, 2, "Outputs", 168, 352, 0},
      {"output 2 delay on", BinaryOutputPanels, BinaryOutputMember::DelayOnEdit, 1, "", 16, 76, 0},
      {"constant 3 of group 3", FunctionGroupConstants, ConstantMember::Edit3, 2, "Group_FBG3", 344,
       40, 32},
      {"block 2 of group 3", FunctionBlockControls, BlockMember::Group, 7, "Group_FBG3", 92, 220,
       0},
      {"its type combo", FunctionBlockControls, BlockMember::TypeCombo, 7, "", 136, 46, 201},
      {"its timer kind", FunctionBlockControls, BlockMember::TimerKindCombo, 7, "", 136, 86, 3201},
      {"its input 1", FunctionBlockControls, BlockMember::Input1Combo, 7, "", 8, 30, 203},
      {"its counter limit", FunctionBlockControls, BlockMember::CounterLimitCombo, 7, "", 408, 62,
       204},
      {"output 16 script group", ScriptGroupControls, ScriptMember::Group, 15, "Scripts", 1104, 40,
       0},
      {"output 16 P. On memo", ScriptGroupControls, ScriptMember::PowerOnMemo, 15, "", 8, 32,
       0x2F0},
      {"output 16 2 Bytes memo", ScriptGroupControls, ScriptMember::TwoBytesMemo, 15, "", 8, 368,
       0x2F0},
  };
  for (const CopyPlace& place : places) {
    SCOPED_TRACE(place.what);
    TControl* copy = form->ChannelControls.CopyControl(place.family, place.member, place.index);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Left(), place.left);
    EXPECT_EQ(copy->Top(), place.top);
    EXPECT_EQ(copy->Tag(), place.tag);
    EXPECT_EQ(copy->Name(), "");
    if (*place.parent) {
      EXPECT_EQ(copy->Parent()->Name(), place.parent);
    }
  }
}

TEST_F(MainWindowTest, RowCheckBoxesCarryTheirRowTags) {
  Start(PluginProject{});
  struct Row {
    RowFamily family;
    int index;
    int row;
    long tag;
    int top;
  };
  const Row rows[] = {
      {RowFamily::BinaryOutput, 15, 4, 0x1F4, 275}, {RowFamily::FanCoil, 1, 10, 0x31A, 275},
      {RowFamily::Valve, 0, 0, 0x700, 24},          {RowFamily::BlindOutput, 7, 7, 0x277, 65},
      {RowFamily::BlindInput, 7, 1, 0x571, 53},
  };
  const ChannelControlTables& tables = form->ChannelControls;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    TCheckBox* check = tables.RowCheck(row.family, row.index, row.row);
    TEdit* edit = tables.RowEdit(row.family, row.index, row.row);
    ASSERT_TRUE(check && edit);
    EXPECT_EQ(check->Tag(), row.tag);
    EXPECT_EQ(check->Top(), row.top);
    EXPECT_EQ(edit->Top(), row.top);
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(check->Caption(), "");
  }
  // Beyond the rows built there is nothing; an index past the table finds nothing.
  EXPECT_EQ(tables.RowCheck(RowFamily::Valve, 0, 5), nullptr);
  EXPECT_EQ(tables.RowCheck(RowFamily::BinaryOutput, 16, 0), nullptr);
  EXPECT_EQ(tables.RowEdit(RowFamily::FanCoil, 2, 0), nullptr);
  EXPECT_EQ(tables.CopyControl(PanelFamily::FunctionBlockControls, BlockMember::Count, 0), nullptr);
}

TEST_F(MainWindowTest, CopiesStartInTheirInitialStates) {
  Start(PluginProject{});
  const ChannelControlTables& tables = form->ChannelControls;
  using enum PanelFamily;
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(
        tables.CopyControl(BinaryOutputPanels, BinaryOutputMember::OutputsGroup, i)->Visible());
    EXPECT_FALSE(tables.CopyControl(ScriptGroupControls, ScriptMember::Group, i)->Visible());
    EXPECT_TRUE(tables.RowEdit(RowFamily::BinaryInput, i, 0)->Visible());
    for (int row = 1; row < 4; ++row) {
      EXPECT_FALSE(tables.RowEdit(RowFamily::BinaryInput, i, row)->Visible());
      EXPECT_FALSE(tables.RowCheck(RowFamily::BinaryInput, i, row)->Visible());
    }
    EXPECT_FALSE(tables.RowEdit(RowFamily::DimmerInput, i, 2)->Visible());
    EXPECT_TRUE(tables.RowEdit(RowFamily::DimmerInput, i, 1)->Visible());
  }
  for (int block = 0; block < 9; ++block) {
    SCOPED_TRACE(block);
    const auto combo = [&](int member) {
      return tables.Copy<TComboBox>(FunctionBlockControls, member, block);
    };
    EXPECT_TRUE(tables.CopyControl(FunctionBlockControls, BlockMember::Group, block)->Visible());
    EXPECT_EQ(tables.CopyControl(FunctionBlockControls, BlockMember::Group, block)->Caption(),
              "FUNCTION BLOCK " + std::to_string(block % 3 + 1));
    for (int member : {BlockMember::Input1Combo, BlockMember::Input2Combo, BlockMember::OutputCombo,
                       BlockMember::OperationCombo, BlockMember::TelegramCombo}) {
      EXPECT_FALSE(combo(member)->Enabled());
      EXPECT_EQ(combo(member)->Text(), "");
    }
    EXPECT_TRUE(combo(BlockMember::TypeCombo)->Enabled());
    EXPECT_EQ(combo(BlockMember::TypeCombo)->Text(), "<NA>");
    EXPECT_FALSE(combo(BlockMember::TwoByteCombo)->Visible());
    EXPECT_TRUE(combo(BlockMember::TwoByteCombo)->Enabled());
    EXPECT_FALSE(combo(BlockMember::TimerKindCombo)->Visible());
    EXPECT_FALSE(
        tables.CopyControl(FunctionBlockControls, BlockMember::Input1Edit, block)->Enabled());
  }
}

// No copied combo takes typed text: typing would act on objects keystroke by keystroke.
TEST_F(MainWindowTest, EveryCopiedComboIsADropDownList) {
  Start(PluginProject{});
  int combos = 0;
  for (const ChannelFamily& family : ChannelFamilies())
    for (int index = 0; index < family.count; ++index)
      for (int m = 0; m < static_cast<int>(family.members.size()); ++m)
        if (auto* combo = form->ChannelControls.Copy<TComboBox>(family.id, m, index)) {
          ++combos;
          EXPECT_EQ(combo->Style(), TComboBoxStyle::csDropDownList);
        }
  EXPECT_EQ(combos, 16 * 2 + 16 + 8 + 16 * 2 + 16 * 2 + 8 + 9 * 10);
}

TEST_F(MainWindowTest, CopiesTakeTheirItemsAndHandlers) {
  Start(PluginProject{});
  const ChannelControlTables& tables = form->ChannelControls;
  using enum PanelFamily;
  EXPECT_EQ(
      tables.Copy<TComboBox>(BlindInputPanels, BlindInputMember::ModeCombo, 2)->Items().ToVector(),
      (std::vector<String>{"I5 Up / I6 Down", "I5 Up-Down / I6 Not Used"}));
  EXPECT_EQ(tables.Copy<TComboBox>(ValvePanels, ValveMember::SamplingCombo, 0)->Items().Count(),
            255);
  auto* memo = tables.Copy<TMemo>(ScriptGroupControls, ScriptMember::ByteMemo, 3);
  EXPECT_TRUE(memo->OnClick && memo->OnDblClick && memo->OnExit);
  EXPECT_FALSE(memo->OnEnter);
  EXPECT_TRUE(tables.RowCheck(RowFamily::FanCoil, 0, 0)->OnClick);
  EXPECT_TRUE(tables.RowEdit(RowFamily::FanCoil, 0, 0)->OnChange);
  EXPECT_FALSE(
      tables.Copy<TComboBox>(FunctionBlockControls, BlockMember::TwoByteCombo, 0)->OnChange);
}

}  // namespace

// The user clicks Save while the panels are being built: the click waits until the
// tables are whole.
TEST_F(MainWindowTest, AClickDuringTheBuildIsHandledOnlyAfterIt) {
  form = new TForm1(nullptr, pipe);
  form->Show();
  int handled = 0;
  bool builtWhenHandled = false;
  form->Apply->OnClick = [&](TObject*) {
    ++handled;
    builtWhenHandled = form->ChannelControls.Built();
  };
  bool clickedDuringBuild = false;
  TTimer clickSoon(nullptr);
  clickSoon.SetInterval(1);
  clickSoon.OnTimer = [&](TObject*) {
    clickSoon.SetEnabled(false);
    clickedDuringBuild = !form->ChannelControls.Built();
    user::Click(*form->Apply);
  };
  form->BuildChannelPanels();
  ASSERT_TRUE(clickedDuringBuild);
  EXPECT_EQ(handled, 0);
  Application->ProcessMessages();
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(builtWhenHandled);
}
