// The families of per-channel copies: where each copy goes, its Tag, its items
// and state after construction, the count of copies and the decoding of Tags.
#include "ostrel/window/channel_families.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace project;

namespace {

using enum PanelFamily;

// A family's copies are its count times its per-index controls, where each object row adds two
// controls, a check box and an edit.
TEST(ChannelFamiliesTest, FamiliesMakeTheirCopiesAndNineteenSeventyFiveInAll) {
  struct Case {
    PanelFamily family;
    int copies;
  };
  // The expected copies of the ten families add up to 336 + 304 + 232 + 66 + 240 + 272 + 120 + 18
  // + 243 + 144 = 1975, the total checked below.
  const Case cases[] = {
      {BinaryOutputPanels, 336},  {ValvePanels, 304},           {BlindOutputPanels, 232},
      {FanCoilPanels, 66},        {BinaryInputPanels, 240},     {DimmerInputPanels, 272},
      {BlindInputPanels, 120},    {FunctionGroupConstants, 18}, {FunctionBlockControls, 243},
      {ScriptGroupControls, 144},
  };
  for (const Case& c : cases) {
    const ChannelFamily& family = FamilyOf(c.family);
    // The family returned must carry the id that was asked for.
    ASSERT_EQ(family.id, c.family);
    int perIndex = static_cast<int>(family.members.size());
    // Rows count twice, once for the check box and once for the edit.
    if (family.rows) perIndex += 2 * static_cast<int>(family.rows->rows.size());
    EXPECT_EQ(family.count * perIndex, c.copies) << family.name;
  }
  EXPECT_EQ(CopyCount(), 1975);
}

TEST(ChannelFamiliesTest, CopiesTakeTheirPlaceAndTag) {
  struct Case {
    PanelFamily family;
    int member;
    int index;
    ControlRect rect;
    int tag;
  };
  // Group boxes shift with the copy index, while their children keep template positions relative
  // to the group, as DelayOnEdit at index 15 shows. In the block rows, index 7 is function group 2
  // and block 1, counted from zero (7 = 3·2 + 1), and index 8 is the next block, 140 pixels lower
  // (220 to 360). In the script rows, the memo Tag grows by 0x10 per output: 0x200 + 15·0x10 =
  // 0x2F0.
  const Case cases[] = {
      // Panel group boxes move one column per channel; their children do not.
      {BinaryOutputPanels, BinaryOutputMember::OutputsGroup, 15, {1104, 56, 73, 297}, 0},
      {BinaryOutputPanels, BinaryOutputMember::ParametersGroup, 0, {24, 56, 73, 225}, 0},
      {BinaryOutputPanels, BinaryOutputMember::DelayOnEdit, 15, {16, 76, 41, 17}, 0},
      {BlindOutputPanels, BlindOutputMember::OutputsGroup, 7, {1032, 56, 145, 297}, 0},
      {FanCoilPanels, FanCoilMember::OutputsGroup, 1, {600, 56, 217, 297}, 0},
      {FanCoilPanels, FanCoilMember::Threshold1Edit, 1, {88, 44, 0, 0}, 0},  // a new edit's size
      {FanCoilPanels, FanCoilMember::SwitchTimeLabel, 0, {8, 159, 73, 27}, 0},
      {ValvePanels, ValveMember::ParametersGroup, 3, {240, 56, 73, 225}, 0},
      {BinaryInputPanels, BinaryInputMember::OutputsGroup, 15, {1104, 352, 73, 153}, 0},
      {BlindInputPanels, BlindInputMember::ParametersGroup, 7, {1032, 280, 145, 225}, 0},
      {BlindInputPanels, BlindInputMember::ObjectsLabel, 7, {18, 17, 32, 11}, 0},
      // Constants: constant 1 of group 1 covers its template; Tags 10, 20, 30 + g.
      {FunctionGroupConstants, ConstantMember::Label1, 0, {184, 24, 44, 11}, 0},
      {FunctionGroupConstants, ConstantMember::Edit1, 0, {176, 40, 65, 17}, 10},
      {FunctionGroupConstants, ConstantMember::Label3, 2, {352, 24, 44, 11}, 0},
      {FunctionGroupConstants, ConstantMember::Edit1, 2, {176, 40, 65, 17}, 12},
      {FunctionGroupConstants, ConstantMember::Edit2, 2, {260, 40, 65, 17}, 22},
      {FunctionGroupConstants, ConstantMember::Edit3, 2, {344, 40, 65, 17}, 32},
      // Block 2 of function group 3.
      {FunctionBlockControls, BlockMember::Group, 7, {92, 220, 533, 137}, 0},
      {FunctionBlockControls, BlockMember::TypeCombo, 7, {136, 46, 113, 19}, 201},
      {FunctionBlockControls, BlockMember::OperationCombo, 7, {136, 86, 113, 19}, 201},
      {FunctionBlockControls, BlockMember::CounterModeCombo, 7, {136, 86, 113, 19}, 201},
      {FunctionBlockControls, BlockMember::TimerKindCombo, 7, {136, 86, 113, 19}, 3201},
      {FunctionBlockControls, BlockMember::Input1Combo, 7, {8, 30, 89, 19}, 203},
      {FunctionBlockControls, BlockMember::Input2Combo, 7, {8, 94, 89, 19}, 204},
      {FunctionBlockControls, BlockMember::CounterLimitCombo, 7, {408, 62, 89, 19}, 204},
      {FunctionBlockControls, BlockMember::OutputCombo, 7, {280, 62, 89, 19}, 205},
      {FunctionBlockControls, BlockMember::TwoByteCombo, 7, {408, 62, 89, 19}, 0},
      {FunctionBlockControls, BlockMember::Group, 8, {92, 360, 533, 137}, 0},
      {FunctionBlockControls, BlockMember::TypeCombo, 0, {136, 46, 113, 19}, 0},
      // Scripts: all four memos of output 16 carry 0x2F0.
      {ScriptGroupControls, ScriptMember::Group, 15, {1104, 40, 73, 473}, 0},
      {ScriptGroupControls, ScriptMember::PowerOnMemo, 15, {8, 32, 57, 89}, 0x2F0},
      {ScriptGroupControls, ScriptMember::BitMemo, 15, {8, 144, 57, 89}, 0x2F0},
      {ScriptGroupControls, ScriptMember::ByteMemo, 15, {8, 256, 57, 89}, 0x2F0},
      {ScriptGroupControls, ScriptMember::TwoBytesMemo, 15, {8, 368, 57, 89}, 0x2F0},
      {ScriptGroupControls, ScriptMember::TwoBytesMemo, 0, {8, 368, 57, 89}, 0x200},
  };
  // Each case checks both the rect and the Tag of one copy.
  for (const Case& c : cases) {
    const ChannelFamily& family = FamilyOf(c.family);
    const MemberSpec& member = family.members[static_cast<std::size_t>(c.member)];
    SCOPED_TRACE(std::string(family.name) + " " + std::string(member.templateName) + " " +
                 std::to_string(c.index));
    // CopyRect takes the family as well as the member, while CopyTag takes only the member and the
    // index.
    EXPECT_EQ(CopyRect(family, member, c.index), c.rect);
    EXPECT_EQ(CopyTag(member, c.index), c.tag);
  }
}

TEST(ChannelFamiliesTest, ObjectRowsTakeTheirPlaceTemplateAndTag) {
  struct Case {
    RowFamily family;
    int index;
    int row;
    int tag;
    const char* editTemplate;
    ControlRect check;
    ControlRect edit;
  };
  // In these rows, the last hex digit of the Tag is the row and the digit before it is the channel
  // index: BlindInput channel 3, row 2 gives 0x532, and FanCoil channel 1, row 10 gives 0x31A.
  const Case cases[] = {
      {RowFamily::BinaryOutput, 15, 4, 0x1F4, "Edit_OC4_O1", {3, 275, 13, 17}, {16, 275, 53, 17}},
      {RowFamily::FanCoil, 1, 10, 0x31A, "Edit_OC10_FC1", {3, 275, 13, 17}, {17, 275, 192, 17}},
      {RowFamily::Valve, 0, 0, 0x700, "Edit_OC0_VT1", {3, 24, 13, 17}, {16, 24, 53, 17}},
      {RowFamily::BlindInput, 0, 0, 0x500, "Edit_OC0_BI1", {11, 32, 13, 17}, {24, 32, 105, 17}},
      {RowFamily::BlindInput, 3, 2, 0x532, "Edit_OC2_BI1", {35, 135, 13, 17}, {48, 135, 53, 17}},
      {RowFamily::BlindOutput, 7, 7, 0x277, "Edit_OC7_BL1", {3, 65, 13, 17}, {17, 65, 120, 17}},
      {RowFamily::BinaryInput, 2, 3, 0x423, "Edit_OC3_I1", {3, 179, 13, 17}, {16, 179, 53, 17}},
      {RowFamily::DimmerInput, 15, 1, 0x6F1, "Edit_OC1_DI1", {3, 53, 13, 17}, {16, 53, 53, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editTemplate);
    const ObjectRowControls& rows = RowControlsOf(c.family);
    EXPECT_EQ(ObjectRowTag(rows, c.index, c.row), c.tag);
    // Edit templates are named by row, as in Edit_OC4_O1 for row 4.
    EXPECT_EQ(RowTemplateName(rows, c.row, RowControl::Edit), c.editTemplate);
    // The check box name is "Check" plus the edit name from its fifth character on, so Edit_OC4_O1
    // becomes Check_OC4_O1.
    EXPECT_EQ(RowTemplateName(rows, c.row, RowControl::Check),
              "Check" + std::string(c.editTemplate + 4));
    // In most rows, the edit starts where the 13-wide check box ends (3 + 13 = 16).
    EXPECT_EQ(RowControlRect(rows, c.row, RowControl::Check), c.check);
    EXPECT_EQ(RowControlRect(rows, c.row, RowControl::Edit), c.edit);
  }
  // The group number is zero-based, so 2 names Group_FBG3.
  EXPECT_EQ(FunctionGroupBoxName(2), "Group_FBG3");
}

// Every Tag a row check box carries decodes to its own row; Tags past a
// family's channels or built rows are refused.
TEST(ChannelFamiliesTest, RowTagsDecodeToTheirRowAndOutOfRangeTagsAreRefused) {
  // Every Tag built for any family, channel and built row must decode back to that family, index
  // and row.
  for (int f = 0; f < kRowFamilyCount; ++f) {
    const ObjectRowControls& rows = RowControlsOf(static_cast<RowFamily>(f));
    ASSERT_EQ(rows.family, static_cast<RowFamily>(f));
    // Built rows must match the layout's rows and fit within the family's capacity.
    ASSERT_EQ(rows.rows.size(), LayoutOf(rows.family).rows.size());
    ASSERT_LE(static_cast<int>(rows.rows.size()), rows.capacity);
    for (int index = 0; index < LayoutOf(rows.family).channels; ++index)
      for (int row = 0; row < static_cast<int>(rows.rows.size()); ++row) {
        // ObjectRowTag and DecodeObjectRowTag must be inverses over the whole range checked here.
        const DecodedRowTag decoded = DecodeObjectRowTag(ObjectRowTag(rows, index, row));
        EXPECT_EQ(decoded.target, RowTagTarget::Row);
        EXPECT_EQ(decoded.family, rows.family);
        EXPECT_EQ(decoded.index, index);
        EXPECT_EQ(decoded.row, row);
      }
  }
  struct Case {
    int tag;
    RowTagTarget target;
  };
  // The two enable Tags decode to their own targets. Zero, negative values and values past the
  // encoded range are NoRow, and Tags inside a family's range but past its channels or built rows
  // are Refused.
  const Case cases[] = {
      {kOutputEnableTag, RowTagTarget::OutputEnable},
      {kBlindEnableTag, RowTagTarget::BlindEnable},
      {0, RowTagTarget::NoRow},        // the Enable edits
      {0x800, RowTagTarget::NoRow},    // no family
      {0x320, RowTagTarget::Refused},  // fan coil 3
      {0x280, RowTagTarget::Refused},  // blind pair 9
      {0x404, RowTagTarget::Refused},  // binary-input row 4 is not built
      {0x705, RowTagTarget::Refused},  // valve row 5 is not built
      {0x20B, RowTagTarget::Refused},  // blind pair row 11
      {0x10F, RowTagTarget::Refused},
      {-1, RowTagTarget::NoRow},
      {0x10000, RowTagTarget::NoRow},
  };
  // The Tag is streamed into the failure message.
  for (const Case& c : cases) EXPECT_EQ(DecodeObjectRowTag(c.tag).target, c.target) << c.tag;
}

TEST(ChannelFamiliesTest, BlockTagsDecodeToTheirBlockAndOthersAreRefused) {
  const ChannelFamily& blocks = FamilyOf(FunctionBlockControls);
  // Each block k must decode to a group and a block with 3·group + block == k.
  for (int k = 0; k < blocks.count; ++k) {
    const auto type = DecodeBlockTag(CopyTag(blocks.members[BlockMember::TypeCombo], k));
    ASSERT_TRUE(type);
    EXPECT_EQ(3 * type->group + type->block, k);
    EXPECT_FALSE(type->timerKind);
    // The timer-kind Tag differs from the type Tag (3201 against 201 for block 7) and decodes with
    // timerKind set.
    const auto timer = DecodeBlockTag(CopyTag(blocks.members[BlockMember::TimerKindCombo], k));
    ASSERT_TRUE(timer);
    EXPECT_EQ(3 * timer->group + timer->block, k);
    EXPECT_TRUE(timer->timerKind);
    const int ioMembers[] = {BlockMember::Input1Combo, BlockMember::Input2Combo,
                             BlockMember::OutputCombo, BlockMember::CounterLimitCombo};
    // The counter-limit combo decodes to io 1, the same as input 2, and shares its Tag (204 for
    // block 7).
    const int ios[] = {0, 1, 2, 1};
    for (int m = 0; m < 4; ++m) {
      const auto io = DecodeBlockIoTag(CopyTag(blocks.members[ioMembers[m]], k));
      ASSERT_TRUE(io);
      EXPECT_EQ(3 * io->group + io->block, k);
      EXPECT_EQ(io->io, ios[m]);
    }
  }
  // None of these values, negative ones included, may decode as a block Tag or a block io Tag.
  for (int tag : {3, 300, 3003, 3300, -1, 2999, 99}) EXPECT_FALSE(DecodeBlockTag(tag)) << tag;
  for (int tag : {9, 300, 209, -1, 3000}) EXPECT_FALSE(DecodeBlockIoTag(tag)) << tag;
}

// Member numbers index the family's members vector directly.
const MemberSpec& Member(PanelFamily family, int member) {
  return FamilyOf(family).members[static_cast<std::size_t>(member)];
}

TEST(ChannelFamiliesTest, CopiesStartInTheirStates) {
  // Every channel panel and script panel starts hidden; block group boxes show.
  for (const ChannelFamily& family : ChannelFamilies())
    for (const MemberSpec& member : family.members) {
      // Only group boxes are checked here, and only those of the function block family start
      // visible.
      if (member.kind != ControlKind::GroupBox) continue;
      EXPECT_EQ(member.visible, family.id == FunctionBlockControls) << member.templateName;
    }

  // A block starts on "<NA>" with every other combo and its name edits disabled,
  // but the hidden two-byte format combo, which is enabled.
  for (const MemberSpec& member : FamilyOf(FunctionBlockControls).members) {
    SCOPED_TRACE(member.templateName);
    if (member.templateName == "Combo_FB_Type") {
      EXPECT_TRUE(member.enabled && member.visible);
      EXPECT_EQ(member.itemIndex, 0);
    } else if (member.templateName == "Combo_FB_2B") {
      EXPECT_TRUE(member.enabled);
      EXPECT_FALSE(member.visible);
    } else if (member.kind == ControlKind::ComboBox || member.kind == ControlKind::Edit) {
      EXPECT_FALSE(member.enabled);
      EXPECT_EQ(member.itemIndex, -1);
      EXPECT_TRUE(member.text.empty());
    }
  }
  // Copy 5 is function group 1, block 2, counted from zero (5 = 3·1 + 2), and its caption numbers
  // the block within its group from one.
  EXPECT_EQ(CopyCaption(Member(FunctionBlockControls, BlockMember::Group), 5), "FUNCTION BLOCK 3");

  // Members that start hidden in each of their copies.
  const std::pair<PanelFamily, int> hidden[] = {
      {BinaryOutputPanels, BinaryOutputMember::PowerUpLabel},
      {BinaryOutputPanels, BinaryOutputMember::PowerUpCombo},
      {BlindOutputPanels, BlindOutputMember::SwitchOnLabel},
      {BlindOutputPanels, BlindOutputMember::SwitchOnEdit},
      {BlindOutputPanels, BlindOutputMember::SwitchOffLabel},
      {BlindOutputPanels, BlindOutputMember::SwitchOffEdit},
      {BlindOutputPanels, BlindOutputMember::ReactionLabel},
      {BlindOutputPanels, BlindOutputMember::ReactionCombo},
      {FunctionBlockControls, BlockMember::TwoByteLabel},
      {FunctionBlockControls, BlockMember::CounterLimitLabel},
      {FunctionBlockControls, BlockMember::CounterModeCombo},
      {FunctionBlockControls, BlockMember::TimerKindCombo},
      {FunctionBlockControls, BlockMember::CounterLimitCombo},
  };
  for (const auto& [family, member] : hidden)
    EXPECT_FALSE(Member(family, member).visible) << Member(family, member).templateName;

  // Input rows past the first (binary) or the second (dimmer, blinds) start hidden.
  const std::pair<RowFamily, std::vector<bool>> rowsHidden[] = {
      {RowFamily::BinaryInput, {false, true, true, true}},
      {RowFamily::DimmerInput, {false, false, true, true, true}},
      {RowFamily::BlindInput, {false, false, true, true, true}},
      {RowFamily::BinaryOutput, {false, false, false, false, false}},
      {RowFamily::FanCoil, std::vector<bool>(11, false)},
  };
  // The hidden flags are read in row order and compared as a whole vector, so the row count is
  // checked too.
  for (const auto& [family, expected] : rowsHidden) {
    std::vector<bool> actual;
    for (const ObjectRowPlace& place : RowControlsOf(family).rows) actual.push_back(place.hidden);
    EXPECT_EQ(actual, expected) << int(family);
  }
  // Of the two families checked, only valve rows show a hint in their edits.
  EXPECT_TRUE(RowControlsOf(RowFamily::Valve).editsShowHint);
  EXPECT_FALSE(RowControlsOf(RowFamily::BinaryOutput).editsShowHint);
}

// A member whose parent is one of the copy's own group boxes finds that group
// box at its place in the table, made before the member.
TEST(ChannelFamiliesTest, OwnGroupParentsComeFirstInTheirCopy) {
  // Each parent kind is paired with the member number its group box must have: the parameters
  // group at member 1, the others at member 0.
  const std::pair<CopyParent, int> groups[] = {{CopyParent::OutputsGroup, 0},
                                               {CopyParent::ParametersGroup, 1},
                                               {CopyParent::ScriptGroup, 0},
                                               {CopyParent::BlockGroup, 0}};
  for (const ChannelFamily& family : ChannelFamilies())
    for (std::size_t m = 0; m < family.members.size(); ++m)
      for (const auto& [parent, groupMember] : groups) {
        if (family.members[m].parent != parent) continue;
        SCOPED_TRACE(std::string(family.name) + " " + std::string(family.members[m].templateName));
        // The group box must come before any member that names it as parent, so it exists by the
        // time that member is made.
        ASSERT_LT(groupMember, static_cast<int>(m));
        EXPECT_EQ(family.members[static_cast<std::size_t>(groupMember)].kind,
                  ControlKind::GroupBox);
      }
  // Object rows are children of the outputs group, member 0.
  for (const ChannelFamily& family : ChannelFamilies()) {
    if (!family.rows) continue;
    // In every family with object rows, member 0 itself hangs on the outputs page.
    EXPECT_EQ(family.members[0].parent, CopyParent::OutputsPage) << family.name;
  }
}

TEST(ChannelFamiliesTest, CombosOfferTheirItems) {
  using Items = std::vector<std::string>;
  const MemberSpec& blindInputMode = Member(BlindInputPanels, BlindInputMember::ModeCombo);
  // The items name the channel's input pair: index 7 gives I15 and I16 (2·7 + 1 = 15), and index 0
  // gives I1 and I2.
  EXPECT_EQ(CopyItems(blindInputMode, 7),
            (Items{"I15 Up / I16 Down", "I15 Up-Down / I16 Not Used"}));
  EXPECT_EQ(CopyItems(blindInputMode, 0), (Items{"I1 Up / I2 Down", "I1 Up-Down / I2 Not Used"}));

  const Items sampling = CopyItems(Member(ValvePanels, ValveMember::SamplingCombo), 4);
  // The sampling combo lists "1" to "255" in order, with position n-1 holding n.
  ASSERT_EQ(sampling.size(), 255u);
  for (int n = 1; n <= 255; ++n) EXPECT_EQ(sampling[n - 1], std::to_string(n));

  EXPECT_EQ(CopyItems(Member(BinaryInputPanels, BinaryInputMember::FallingEdgeCombo), 0),
            (Items{"No Action", "Send 0", "Send 1", "Switch (0/1) "}));
  // Only the number of items is pinned for these two lists.
  EXPECT_EQ(CopyItems(Member(FunctionBlockControls, BlockMember::OperationCombo), 0).size(), 16u);
  EXPECT_EQ(CopyItems(Member(FunctionBlockControls, BlockMember::CounterLimitCombo), 0).size(), 9u);
}

// Only the handlers the shared handler table names are bound.
TEST(ChannelFamiliesTest, CopiesBindOnlyTheSharedHandlers) {
  // Pairs of template name and handler, gathered from all four handler slots. Duplicates collapse,
  // so a pair counts once however many copies bind it.
  std::set<std::pair<std::string, std::string>> bound;
  for (const ChannelFamily& family : ChannelFamilies())
    for (const MemberSpec& member : family.members)
      for (std::string_view handler : {member.handlers.change, member.handlers.click,
                                       member.handlers.doubleClick, member.handlers.exit})
        if (!handler.empty()) bound.emplace(member.templateName, handler);
  // The block io edits bind Edit_OC0_VT1Change, and all four script memos share the MemoScriptBit1
  // enter and exit handlers.
  const std::set<std::pair<std::string, std::string>> expected = {
      {"DelayOn_Output", "MAX255Change"},         {"DelayOff_Output", "MAX255Change"},
      {"Edit_BLTime_Blind1", "MAX255Change"},     {"Edit_BLTimePause_Blind1", "MAX255Change"},
      {"Edit_BLTimeOn_Blind1", "MAX255Change"},   {"Edit_BLTimeOff_Blind1", "MAX255Change"},
      {"Edit_FBG_CT1", "Edit_FBG_CT1Change"},     {"Combo_FB_E1", "Combo_FB_IO_Change"},
      {"Combo_FB_E2", "Combo_FB_IO_Change"},      {"Combo_FB_O", "Combo_FB_IO_Change"},
      {"Combo_FB_CTLIM", "Combo_FB_IO_Change"},   {"Combo_FB_Op", "Combo_FB_OpChange"},
      {"Combo_FB_Counter", "Combo_FB_OpChange"},  {"Combo_FB_Timer", "Combo_FB_OpChange"},
      {"Combo_FB_Type", "Combo_FB_TypeChange"},   {"Edit_FB_E1", "Edit_OC0_VT1Change"},
      {"Edit_FB_E2", "Edit_OC0_VT1Change"},       {"Edit_FB_O", "Edit_OC0_VT1Change"},
      {"Edit_FB_CTLIM", "Edit_OC0_VT1Change"},    {"MemoScriptBit1", "MemoScriptBit1Enter"},
      {"MemoScriptBit1", "MemoScriptBit1Exit"},   {"MemoScriptBit0", "MemoScriptBit1Enter"},
      {"MemoScriptBit0", "MemoScriptBit1Exit"},   {"MemoScriptByte", "MemoScriptBit1Enter"},
      {"MemoScriptByte", "MemoScriptBit1Exit"},   {"MemoScript2Bytes", "MemoScriptBit1Enter"},
      {"MemoScript2Bytes", "MemoScriptBit1Exit"}, {"EditFancoilTh1", "MAX255Change"},
      {"EditFancoilTh2", "MAX255Change"},         {"EditFancoilTh3", "MAX255Change"},
      {"EditFancoilSwt", "MAX255Change"},
  };
  // Comparing whole sets makes any extra binding fail, as well as any missing one.
  EXPECT_EQ(bound, expected);
}

}  // namespace
