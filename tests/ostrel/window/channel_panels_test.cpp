// The per-channel copies the load builds from the channel-1 templates: their
// number, places, Tags and states after the build, read back from the window.
#include <functional>
#include <typeinfo>
#include <vector>

#include "ostrel/window/channel_families.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

class ChannelPanelsTest : public MainWindowTest {};

// Every copy and row control in the tables, family by family.
int CountCopies(const ChannelControlTables& tables) {
  // For each family and each copy index, every member copy found counts as one, and for families
  // with object rows so do each row's edit and check box.
  int copies = 0;
  for (const ChannelFamily& family : ChannelFamilies()) {
    for (int index = 0; index < family.count; ++index) {
      for (int m = 0; m < static_cast<int>(family.members.size()); ++m)
        copies += tables.CopyControl(family.id, m, index) != nullptr;
      // Families without an object-row table have only member copies.
      if (!family.rows) continue;
      for (int row = 0; row < family.rows->capacity; ++row)
        copies += (tables.RowEdit(family.rows->family, index, row) != nullptr) +
                  (tables.RowCheck(family.rows->family, index, row) != nullptr);
    }
  }
  return copies;
}

TEST_F(ChannelPanelsTest, TheLoadBuildsEveryCopyOnce) {
  Start(PluginProject{});
  ASSERT_TRUE(form->ChannelControls.Built());
  // 1975 is the total of member copies plus row edits and check boxes over every family.
  EXPECT_EQ(CountCopies(form->ChannelControls), 1975);
  // A second call (a later load) makes no further copies.
  const int components = form->ComponentCount();
  form->BuildChannelPanels();
  EXPECT_EQ(form->ComponentCount(), components);
}

TEST_F(ChannelPanelsTest, TheHiddenRunBuildsTheCopiesToo) {
  // The second argument starts the hidden run, which still builds every copy.
  Start(PluginProject{}, true);
  EXPECT_EQ(CountCopies(form->ChannelControls), 1975);
}

// Copies have no names: a look-up by name finds the hidden channel-1 template.
TEST_F(ChannelPanelsTest, ALookUpByNameFindsOnlyTheHiddenTemplate) {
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
  // When this is empty, the parent is not checked.
  const char* parent;  // the parent's name; empty for an unnamed copy
  int left;
  int top;
  long tag;
};

TEST_F(ChannelPanelsTest, CopiesStandInTheirChannelsColumnWithTheirTags) {
  Start(PluginProject{});
  using enum PanelFamily;
  // A block's index is group times three plus its place in the group: block 2 of group 3 is index
  // 7, and block 3 of group 1 is index 2. Block frames stand 140 apart: tops 80, 220 and 360 for
  // the first, second and third block of a group.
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
      {"its input 2", FunctionBlockControls, BlockMember::Input2Combo, 7, "", 8, 94, 204},
      {"its output", FunctionBlockControls, BlockMember::OutputCombo, 7, "", 280, 62, 205},
      {"its operation", FunctionBlockControls, BlockMember::OperationCombo, 7, "", 136, 86, 201},
      {"its counter mode", FunctionBlockControls, BlockMember::CounterModeCombo, 7, "", 136, 86,
       201},
      {"its two-byte format", FunctionBlockControls, BlockMember::TwoByteCombo, 7, "", 408, 62, 0},
      {"its telegram sending", FunctionBlockControls, BlockMember::TelegramCombo, 7, "", 408, 22,
       0},
      {"its output name", FunctionBlockControls, BlockMember::OutputEdit, 7, "", 280, 82, 0},
      {"its counter-limit name", FunctionBlockControls, BlockMember::CounterLimitEdit, 7, "", 408,
       82, 0},
      {"block 3 of group 1", FunctionBlockControls, BlockMember::Group, 2, "Group_FBG1", 92, 360,
       0},
      {"block 1 of group 2", FunctionBlockControls, BlockMember::Group, 3, "Group_FBG2", 92, 80, 0},
      {"its type combo", FunctionBlockControls, BlockMember::TypeCombo, 3, "", 136, 46, 100},
      {"constant 1 of group 1", FunctionGroupConstants, ConstantMember::Edit1, 0, "Group_FBG1", 176,
       40, 10},
      {"constant 2 label of group 2", FunctionGroupConstants, ConstantMember::Label2, 1,
       "Group_FBG2", 268, 24, 0},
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
    // Every copy is unnamed, so a look-up by name can only find the template.
    EXPECT_EQ(copy->Name(), "");
    // Only copies with a named parent in the table get their parent checked.
    if (*place.parent) {
      EXPECT_EQ(copy->Parent()->Name(), place.parent);
    }
  }
}

TEST_F(ChannelPanelsTest, RowCheckBoxesCarryTheirRowTags) {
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
    // If either control is missing, this case ends here, before any null pointer is used.
    ASSERT_TRUE(check && edit);
    EXPECT_EQ(check->Tag(), row.tag);
    EXPECT_EQ(check->Top(), row.top);
    EXPECT_EQ(edit->Top(), row.top);
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(check->Caption(), "");
  }
  // Beyond the rows built there is nothing; an index past the table finds nothing.
  EXPECT_EQ(tables.RowCheck(RowFamily::Valve, 0, 5), nullptr);
  // There are 16 binary outputs, so index 16 is one past the end.
  EXPECT_EQ(tables.RowCheck(RowFamily::BinaryOutput, 16, 0), nullptr);
  // There are two fan coils, so index 2 is past the table.
  EXPECT_EQ(tables.RowEdit(RowFamily::FanCoil, 2, 0), nullptr);
  // BlockMember::Count is one past the last member and gives no control.
  EXPECT_EQ(tables.CopyControl(PanelFamily::FunctionBlockControls, BlockMember::Count, 0), nullptr);
}

TEST_F(ChannelPanelsTest, CopiesStartInTheirInitialStates) {
  Start(PluginProject{});
  const ChannelControlTables& tables = form->ChannelControls;
  using enum PanelFamily;
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(
        tables.CopyControl(BinaryOutputPanels, BinaryOutputMember::OutputsGroup, i)->Visible());
    EXPECT_FALSE(tables.CopyControl(ScriptGroupControls, ScriptMember::Group, i)->Visible());
    // A binary input starts with only its first object row shown; rows 1 to 3 show no edit and no
    // check box.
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
    // Of the five combos checked above and the type combo, only the type combo starts enabled,
    // reading "<NA>"; the two-byte combo is hidden but enabled.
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
TEST_F(ChannelPanelsTest, EveryCopiedComboIsADropDownList) {
  Start(PluginProject{});
  int combos = 0;
  // Every member of every family is tried; Copy<TComboBox> finds only the members that are combos.
  for (const ChannelFamily& family : ChannelFamilies())
    for (int index = 0; index < family.count; ++index)
      for (int m = 0; m < static_cast<int>(family.members.size()); ++m)
        if (auto* combo = form->ChannelControls.Copy<TComboBox>(family.id, m, index)) {
          ++combos;
          EXPECT_EQ(combo->Style(), TComboBoxStyle::csDropDownList);
        }
  // That makes 218 combos in all; the last term counts the nine blocks with ten combo members
  // each, the members listed in the copy-place table.
  EXPECT_EQ(combos, 16 * 2 + 16 + 8 + 16 * 2 + 16 * 2 + 8 + 9 * 10);
}

TEST_F(ChannelPanelsTest, CopiesTakeTheirItemsAndHandlers) {
  Start(PluginProject{});
  const ChannelControlTables& tables = form->ChannelControls;
  using enum PanelFamily;
  // The third blind-input pair, index 2, names its own inputs: I5 and I6.
  EXPECT_EQ(
      tables.Copy<TComboBox>(BlindInputPanels, BlindInputMember::ModeCombo, 2)->Items().ToVector(),
      (std::vector<String>{"I5 Up / I6 Down", "I5 Up-Down / I6 Not Used"}));
  EXPECT_EQ(tables.Copy<TComboBox>(ValvePanels, ValveMember::SamplingCombo, 0)->Items().Count(),
            255);
  auto* memo = tables.Copy<TMemo>(ScriptGroupControls, ScriptMember::ByteMemo, 3);
  // Copied memos get click, double-click and exit handlers but no enter handler.
  EXPECT_TRUE(memo->OnClick && memo->OnDblClick && memo->OnExit);
  EXPECT_FALSE(memo->OnEnter);
  // Of the templates, only the P. On memo opens the editor when reached by keyboard.
  EXPECT_TRUE(form->RequireComponent<TMemo>("MemoScriptBit1")->OnEnter);
  EXPECT_FALSE(form->RequireComponent<TMemo>("MemoScriptBit0")->OnEnter);
  // Row controls carry handlers too: a check box reacts to clicks and an edit to changes.
  EXPECT_TRUE(tables.RowCheck(RowFamily::FanCoil, 0, 0)->OnClick);
  EXPECT_TRUE(tables.RowEdit(RowFamily::FanCoil, 0, 0)->OnChange);
  // The two-byte format combo gets no change handler.
  EXPECT_FALSE(
      tables.Copy<TComboBox>(FunctionBlockControls, BlockMember::TwoByteCombo, 0)->OnChange);
}

// The named controls of the Logic page: the function groups' tabs and boxes, and
// in the first group the templates of the constants and of a block, which the
// copies take their class, place, text, items and handler from.
TEST_F(ChannelPanelsTest, TheLogicPageHoldsTheTemplatesOfTheFunctionGroups) {
  Start(PluginProject{});
  // The first tab's caption ends with a blank; the other two do not.
  const char* const tabs[] = {"FUNCTION GROUP 1 ", "FUNCTION GROUP 2", "FUNCTION GROUP 3"};
  ASSERT_EQ(form->functionGroups.AluPageControl->Parent(), form->UAL);
  ASSERT_EQ(form->functionGroups.AluPageControl->PageCount(), 3);
  for (int group = 0; group < 3; ++group) {
    TTabSheet* tab = form->functionGroups.AluPageControl->Pages(group);
    EXPECT_EQ(tab->Caption(), tabs[group]);
    EXPECT_EQ(form->RequireComponent<TGroupBox>("Group_FBG" + std::to_string(group + 1))->Parent(),
              tab);
  }

  using Items = std::vector<String>;
  const Items inputs = {"Bit",  "Byte",  "2 Bytes", "Ct 1",  "Ct 2",
                        "Ct 3", "Var 1", "Var 2",   "Var 3", "Var 4"};
  const Items outputs = {"Bit", "Byte", "2 Bytes", "Var 1", "Var 2", "Var 3", "Var 4"};
  const Items operations = {"AND", "OR", "XOR", "NAND", "NOR", "NXOR", "=", "!=",
                            ">",   ">=", "<",   "<=",   "+",   "-",    "x", "/"};
  const Items counterModes = {"Inc. with rising edge", "Inc. with falling edge", "Inc. with 1",
                              "Inc. with 0"};
  const Items timerKinds = {"Timer limit", "Timer PWM", "Timer Cycle"};
  const Items types = {"<NA>", "Logic", "Timer", "Counter"};
  const Items limits = {"E2_BYTE", "E2_2BYTES", "CT_1",  "CT_2", "CT_3",
                        "VAR_1",   "VAR_2",     "VAR_3", "VAR_4"};
  struct Named {
    const char* name;
    const char* parent;
    const std::type_info& kind;
    // Labels are checked for position only, because their size comes from the caption.
    ControlRect rect;  // a label's width and height 0: it fits its caption
    const char* text;  // caption, or an edit's or combo's text
    Items items;
    bool shown;
    bool enabled;
    bool onChange;
  };
  const std::type_info& label = typeid(TLabel);
  const std::type_info& edit = typeid(TEdit);
  const std::type_info& combo = typeid(TComboBox);
  const std::type_info& shape = typeid(TShape);
  const char* const block = "Group_FB";
  // clang-format off
  const Named named[] = {
      {"FBG_Label_CT1", "Group_FBG1", label, {184, 24}, "Constant 1", {}, true, true, false},
      {"Edit_FBG_CT1", "Group_FBG1", edit, {176, 40, 65, 17}, "0", {}, true, true, true},
      {"Group_FB", "Group_FBG1", typeid(TGroupBox), {92, 80, 533, 137}, "FUNCTION BLOCK ", {},
       false, true, false},
      {"Label_FB_E1", block, label, {14, 14}, "Input 1", {}, true, true, false},
      {"Label_FB_E2", block, label, {14, 76}, "Input 2", {}, true, true, false},
      {"Label_FB_O", block, label, {290, 44}, "Output", {}, true, true, false},
      {"Combo_FB_E1", block, combo, {8, 30, 89, 19}, "", inputs, true, false, true},
      {"Combo_FB_E2", block, combo, {8, 94, 89, 19}, "", inputs, true, false, true},
      {"Combo_FB_O", block, combo, {280, 62, 89, 19}, "", outputs, true, false, true},
      {"Combo_FB_Op", block, combo, {136, 86, 113, 19}, "", operations, true, false, true},
      {"Shape_FB_Cuadro", block, shape, {128, 24, 137, 97}, "", {}, true, true, false},
      {"Shape_FB_L1", block, shape, {88, 40, 41, 2}, "", {}, true, true, false},
      {"Shape_FB_L2", block, shape, {88, 103, 41, 2}, "", {}, true, true, false},
      {"Shape_FB_L3", block, shape, {264, 71, 33, 2}, "", {}, true, true, false},
      {"Label_FB_Type", block, label, {168, 32}, "FB Type", {}, true, true, false},
      {"Label_FB_Op", block, label, {168, 72}, "Operation", {}, true, true, false},
      {"Label_FB_2B", block, label, {410, 47}, "2 Bytes Format", {}, false, true, false},
      {"Label_FB_Tel", block, label, {411, 6}, "Telegram sending", {}, true, true, false},
      {"Label_FB_CTLIM", block, label, {420, 47}, "Counter Limit", {}, false, true, false},
      {"Edit_FB_E1", block, edit, {8, 50, 89, 17}, "", {}, true, false, true},
      {"Edit_FB_E2", block, edit, {8, 114, 89, 17}, "", {}, true, false, true},
      {"Edit_FB_CTLIM", block, edit, {408, 82, 89, 17}, "", {}, true, false, true},
      {"Edit_FB_O", block, edit, {280, 82, 89, 17}, "", {}, true, false, true},
      {"Combo_FB_Counter", block, combo, {136, 86, 113, 19}, "", counterModes, false, false, true},
      {"Combo_FB_Timer", block, combo, {136, 86, 113, 19}, "", timerKinds, false, false, true},
      {"Combo_FB_Type", block, combo, {136, 46, 113, 19}, "<NA>", types, true, true, true},
      {"Combo_FB_2B", block, combo, {408, 62, 89, 19}, "", {"2 BYTES", "DPT9002"}, false, true,
       false},
      {"Combo_FB_Tel", block, combo, {408, 22, 89, 19}, "", {"On change", "Only with read"}, true,
       false, false},
      {"Combo_FB_CTLIM", block, combo, {408, 62, 89, 19}, "", limits, false, false, true},
  };
  // clang-format on
  for (const Named& n : named) {
    SCOPED_TRACE(n.name);
    TControl* control = form->RequireComponent<TControl>(n.name);
    // typeid of the dereferenced control gives its exact class, so a subclass does not match.
    EXPECT_EQ(typeid(*control), n.kind);
    EXPECT_EQ(control->Parent()->Name(), n.parent);
    EXPECT_EQ(control->Left(), n.rect.left);
    EXPECT_EQ(control->Top(), n.rect.top);
    // A width of 0 marks a label whose size is not checked.
    if (n.rect.width) {
      EXPECT_EQ(control->Width(), n.rect.width);
      EXPECT_EQ(control->Height(), n.rect.height);
    }
    // Combos compare text, items and change handler, edits compare text and handler, and any other
    // control compares its caption and must not expect a handler.
    if (auto* combo = dynamic_cast<TComboBox*>(control)) {
      EXPECT_EQ(combo->Text(), n.text);
      EXPECT_EQ(combo->Items().ToVector(), n.items);
      EXPECT_EQ(static_cast<bool>(combo->OnChange), n.onChange);
    } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
      EXPECT_EQ(edit->Text(), n.text);
      EXPECT_EQ(static_cast<bool>(edit->OnChange), n.onChange);
    } else {
      EXPECT_EQ(control->Caption(), n.text);
      EXPECT_FALSE(n.onChange);
    }
    EXPECT_EQ(control->Visible(), n.shown);
    EXPECT_EQ(control->Enabled(), n.enabled);
  }
  // The block's frame shape is drawn with a two-pixel pen, and the type label has a white
  // background.
  EXPECT_EQ(form->RequireComponent<TShape>("Shape_FB_Cuadro")->Pen().Width, 2);
  EXPECT_EQ(form->RequireComponent<TLabel>("Label_FB_Type")->Color(), clWhite);
}

}  // namespace

// While the loader waits, the window makes the widgets of exactly the copies that
// are controls with a widget of their own (all but the shapes); the build takes them all.
TEST_F(ChannelPanelsTest, TheBuildTakesEveryWidgetMadeWhileTheLoaderWaited) {
  form = new TForm1(nullptr, pipe);
  form->PrepareChannelPanelWidgets();
  // The 36 copies without a widget are the four shapes of the block template times nine blocks.
  constexpr int kCopiesWithWidgets = 1975 - 36;
  // Messages are processed until all widgets are prepared; the next line checks that no more than
  // these were made.
  RunUntil([] { return Application->Prepared().Waiting() >= kCopiesWithWidgets; });
  EXPECT_EQ(Application->Prepared().Waiting(), kCopiesWithWidgets);
  form->BuildChannelPanels();
  // The build uses up every prepared widget.
  EXPECT_EQ(Application->Prepared().Waiting(), 0);
}

// The user clicks Save while the panels are being built: the click waits until the
// tables are whole.
TEST_F(ChannelPanelsTest, AClickDuringTheBuildIsHandledOnlyAfterIt) {
  form = new TForm1(nullptr, pipe);
  form->Show();
  int handled = 0;
  bool builtWhenHandled = false;
  form->saveAndCloseButtons.Apply->OnClick = [&](TObject*) {
    ++handled;
    builtWhenHandled = form->ChannelControls.Built();
  };
  bool clickedDuringBuild = false;
  // A one-millisecond timer fires inside BuildChannelPanels, which shows that the build processes
  // messages while it runs.
  TTimer clickSoon(nullptr);
  clickSoon.SetInterval(1);
  clickSoon.OnTimer = [&](TObject*) {
    // The timer is switched off first so that it clicks only once.
    clickSoon.SetEnabled(false);
    clickedDuringBuild = !form->ChannelControls.Built();
    user::Click(*form->saveAndCloseButtons.Apply);
  };
  form->BuildChannelPanels();
  ASSERT_TRUE(clickedDuringBuild);
  // The click arrived during the build but had not been handled by the time the build returned.
  EXPECT_EQ(handled, 0);
  // Processing the queued messages runs the click once, and the tables are complete by then.
  Application->ProcessMessages();
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(builtWhenHandled);
}
