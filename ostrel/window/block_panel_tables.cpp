// The constants and function blocks of the UAL page's three function groups,
// and the per-output panels of the Scripts page.
#include "ostrel/window/block_panel_tables.h"

#include <string_view>

#include "ostrel/project/function_block_items.h"
#include "ostrel/window/member_spec_builders.h"
#include "ostrel/window/panel_family.h"

namespace {

using namespace member_spec;
using enum CopyParent;

// Handler names shared by every copy of the members that use them.
constexpr std::string_view kConstantChange = "Edit_FBG_CT1Change";
constexpr std::string_view kIoChange = "Combo_FB_IO_Change";
constexpr std::string_view kOpChange = "Combo_FB_OpChange";

// Constants 2 and 3 lie 84 and 168 pixels right of constant 1.
constexpr MemberSpec Constant(MemberSpec member, int constant) {
  // For example, constant 3 gets an offset of 84 · 2 = 168.
  member.leftOffset = 84 * (constant - 1);
  return member;
}
constexpr MemberSpec ConstantLabel(int constant, std::string_view caption) {
  // The three labels share one name and rectangle and differ only by their offset and caption.
  return Constant(Label("FBG_Label_CT1", {184, 24, 44, 11}, FunctionGroupBox, caption), constant);
}
constexpr MemberSpec ConstantEdit(int constant) {
  // Tagged with its constant number, so the shared change handler can tell the three edits apart.
  return Constant(Tagged(OnChange(Edit("Edit_FBG_CT1", {176, 40, 65, 17}, FunctionGroupBox, "0"),
                                  kConstantChange),
                         TagRule::Constant, constant),
                  constant);
}

// Labels first, then edits. The static_assert checks only the count against ConstantMember; the
// order must be kept in line by hand.
constexpr MemberSpec kConstantMembers[] = {
    ConstantLabel(1, "Constant 1"),
    ConstantLabel(2, "Constant 2"),
    ConstantLabel(3, "Constant 3"),
    ConstantEdit(1),
    ConstantEdit(2),
    ConstantEdit(3),
};
static_assert(std::size(kConstantMembers) == ConstantMember::Count);

constexpr MemberSpec BlockGroupBox() {
  // The caption ends in a space, and numberedCaption is set for each block's copy.
  MemberSpec member = Make(ControlKind::GroupBox, "Group_FB", {92, 80, 533, 137}, FunctionGroupBox,
                           "FUNCTION BLOCK ");
  member.placement = Placement::BlockRow;
  member.numberedCaption = true;
  return member;
}

// Input, output and counter-limit combos: disabled and empty, Tagged by IO.
constexpr MemberSpec IoCombo(std::string_view name, ControlRect rect,
                             std::span<const std::string_view> items, int io) {
  // io is 0 for input 1, 1 for input 2 and for the counter limit, and 2 for the output.
  return Disabled(Tagged(OnChange(Combo(name, rect, CopyParent::BlockGroup, items), kIoChange),
                         TagRule::BlockIo, io));
}

// The operation, counter-mode and timer-kind combos share one spot.
constexpr MemberSpec ModeCombo(std::string_view name, std::span<const std::string_view> items,
                               TagRule tag) {
  // Counter and timer combos are hidden at first, and all three share the operation combo's
  // rectangle.
  return Disabled(Tagged(
      OnChange(Combo(name, {136, 86, 113, 19}, CopyParent::BlockGroup, items), kOpChange), tag));
}

constexpr MemberSpec NameEdit(std::string_view name, ControlRect rect) {
  // Object-name edits start disabled and empty, and share the object-name change handler.
  return Disabled(
      Coloured(OnChange(Edit(name, rect, CopyParent::BlockGroup, ""), kObjectNameChange)));
}

// Pen width 0 unless given; only the block's frame uses 2.
constexpr MemberSpec Shape(std::string_view name, ControlRect rect, int penWidth = 0) {
  MemberSpec member = Make(ControlKind::Shape, name, rect, CopyParent::BlockGroup);
  member.penWidth = penWidth;
  return member;
}

// Unlike the other combos of the block, this one is enabled from the start, with its first item
// selected.
constexpr MemberSpec TypeCombo() {
  MemberSpec member = Tagged(OnChange(Combo("Combo_FB_Type", {136, 46, 113, 19},
                                            CopyParent::BlockGroup, project::kBlockTypeItems),
                                      "Combo_FB_TypeChange"),
                             TagRule::BlockCombo);
  member.itemIndex = 0;
  return member;
}

// One entry per BlockMember value; only the count is checked, so the order must be kept in line
// with that enumeration by hand.
constexpr MemberSpec kBlockMembers[] = {
    BlockGroupBox(),
    Label("Label_FB_E1", {14, 14, 29, 15}, CopyParent::BlockGroup, "Input 1"),
    Label("Label_FB_E2", {14, 76, 31, 15}, CopyParent::BlockGroup, "Input 2"),
    Label("Label_FB_O", {290, 44, 32, 15}, CopyParent::BlockGroup, "Output"),
    IoCombo("Combo_FB_E1", {8, 30, 89, 19}, project::kLogicInputItems, 0),
    IoCombo("Combo_FB_E2", {8, 94, 89, 19}, project::kLogicInputItems, 1),
    IoCombo("Combo_FB_O", {280, 62, 89, 19}, project::kObjectOrVariableItems, 2),
    ModeCombo("Combo_FB_Op", project::kOperationItems, TagRule::BlockCombo),
    Shape("Shape_FB_Cuadro", {128, 24, 137, 97}, 2),
    Shape("Shape_FB_L1", {88, 40, 41, 2}),
    Shape("Shape_FB_L2", {88, 103, 41, 2}),
    Shape("Shape_FB_L3", {264, 71, 33, 2}),
    Coloured(Label("Label_FB_Type", {168, 32, 39, 15}, CopyParent::BlockGroup, "FB Type")),
    Coloured(Label("Label_FB_Op", {168, 72, 45, 15}, CopyParent::BlockGroup, "Operation")),
    Hidden(Coloured(
        Label("Label_FB_2B", {410, 47, 68, 15}, CopyParent::BlockGroup, "2 Bytes Format"))),
    Coloured(Label("Label_FB_Tel", {411, 6, 77, 15}, CopyParent::BlockGroup, "Telegram sending")),
    Hidden(Coloured(
        Label("Label_FB_CTLIM", {420, 47, 60, 15}, CopyParent::BlockGroup, "Counter Limit"))),
    NameEdit("Edit_FB_E1", {8, 50, 89, 17}),
    NameEdit("Edit_FB_E2", {8, 114, 89, 17}),
    NameEdit("Edit_FB_CTLIM", {408, 82, 89, 17}),
    NameEdit("Edit_FB_O", {280, 82, 89, 17}),
    Hidden(ModeCombo("Combo_FB_Counter", project::kCounterModeItems, TagRule::BlockCombo)),
    Hidden(ModeCombo("Combo_FB_Timer", project::kTimerKindItems, TagRule::TimerKind)),
    TypeCombo(),
    Hidden(Coloured(Combo("Combo_FB_2B", {408, 62, 89, 19}, CopyParent::BlockGroup,
                          project::kTwoByteFormatItems))),
    Disabled(Coloured(
        Combo("Combo_FB_Tel", {408, 22, 89, 19}, CopyParent::BlockGroup, project::kTelegramItems))),
    Hidden(Coloured(IoCombo("Combo_FB_CTLIM", {408, 62, 89, 19}, project::kCounterLimitItems, 1))),
};
static_assert(std::size(kBlockMembers) == BlockMember::Count);

// All four memos take the handlers of the P. On memo but not its enter handler:
// a click opens the script editor, reaching a copy by keyboard does not.
constexpr MemberSpec ScriptMemo(std::string_view name, ControlRect rect) {
  // Every memo is tagged as a script memo; exit hands control back through the P. On memo's exit
  // handler.
  MemberSpec member = Tagged(Make(ControlKind::Memo, name, rect, ScriptGroup), TagRule::ScriptMemo);
  member.handlers.click = "MemoScriptBit1Enter";
  member.handlers.doubleClick = "MemoScriptBit1Enter";
  member.handlers.exit = "MemoScriptBit1Exit";
  return member;
}

// The P. On memo's template opens the editor when reached by keyboard too.
constexpr MemberSpec EnterOpensEditor(MemberSpec member) {
  member.handlers.enter = "MemoScriptBit1Enter";
  return member;
}

// Memos lie 112 pixels apart (tops 32, 144, 256, 368), each 12 pixels below its label.
constexpr MemberSpec kScriptMembers[] = {
    PanelGroup("GroupScript", {24, 40, 73, 473}, ScriptsPage, "Output"),
    Label("LabelScriptBit1", {8, 20, 49, 11}, ScriptGroup, "P. On Script"),
    Label("LabelScriptBit0", {8, 132, 38, 11}, ScriptGroup, "Bit Script"),
    Label("LabelScriptByte", {12, 244, 45, 11}, ScriptGroup, "Byte Script"),
    Label("LabelScript2Bytes", {8, 356, 57, 11}, ScriptGroup, "2 Bytes Script"),
    EnterOpensEditor(ScriptMemo("MemoScriptBit1", {8, 32, 57, 89})),
    ScriptMemo("MemoScriptBit0", {8, 144, 57, 89}),
    ScriptMemo("MemoScriptByte", {8, 256, 57, 89}),
    ScriptMemo("MemoScript2Bytes", {8, 368, 57, 89}),
};
// As with the other tables, only the count against ScriptMember is checked.
static_assert(std::size(kScriptMembers) == ScriptMember::Count);

}  // namespace

// Each span views a static table, so it stays valid for the whole run.
std::span<const MemberSpec> FunctionGroupConstantMembers() { return kConstantMembers; }
std::span<const MemberSpec> FunctionBlockMembers() { return kBlockMembers; }
std::span<const MemberSpec> ScriptPanelMembers() { return kScriptMembers; }
