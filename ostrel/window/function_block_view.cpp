// A function block's copies by member, and its IOs' combos and name edits.
#include "ostrel/window/function_block_view.h"

#include "ostrel/project/function_block_items.h"
#include "ostrel/window/panel_family.h"
#include "ostrel/window/value_controls.h"

using project::BlockIo;
using project::FunctionBlockType;

namespace {

namespace BM = BlockMember;

// The index doubles as BlockIoAt's IO number: 0 is input 1, 1 is input 2 and 2 is the output.
constexpr BlockIo kStandardIos[] = {BlockIo::Input1, BlockIo::Input2, BlockIo::Output};
// A counter's limit comes before its input 2, so loops over this list reach the limit first.
constexpr BlockIo kCounterIos[] = {BlockIo::Input1, BlockIo::CounterLimit, BlockIo::Input2,
                                   BlockIo::Output};

// Indexes the table by the enum's value, so its rows must follow BlockIo's order.
const project::BlockIoValues& ValuesOf(BlockIo io) {
  return project::kBlockIoValues[static_cast<std::size_t>(io)];
}

void SetToggle(Toggle toggle, TControl& control, void (TControl::*set)(bool)) {
  if (toggle != Toggle::Keep) (control.*set)(toggle == Toggle::On);
}

}  // namespace

FunctionBlockView::FunctionBlockView(const ChannelControlTables& tables, int group, int block)
    : tables_(tables), group_(group), block_(block) {}

// The block's copy is numbered across groups: group 2, block 3 gives copy 2 * kBlocksPerGroup + 3.
TControl& FunctionBlockView::Control(int member) const {
  return *tables_.CopyControl(PanelFamily::FunctionBlockControls, member,
                              project::kBlocksPerGroup * group_ + block_);
}

// The reference cast throws std::bad_cast when the member's control is not a combo.
TComboBox& FunctionBlockView::Combo(int member) const {
  return dynamic_cast<TComboBox&>(Control(member));
}

TEdit& FunctionBlockView::Edit(int member) const { return dynamic_cast<TEdit&>(Control(member)); }

void FunctionBlockView::Apply(std::span<const ControlState> states) const {
  for (const ControlState& state : states) {
    TControl& control = Control(state.member);
    // For an edit, any item but kKeep clears the text. A combo takes the item, and kEmpty leaves
    // it without one.
    if (state.item != kKeep) {
      if (auto* combo = dynamic_cast<TComboBox*>(&control))
        combo->SetItemIndex(state.item);
      else if (auto* edit = dynamic_cast<TEdit*>(&control))
        edit->SetText("");
    }
    SetToggle(state.enabled, control, &TControl::SetEnabled);
    SetToggle(state.shown, control, &TControl::SetVisible);
  }
}

void FunctionBlockView::EmptyAllButType() const {
  for (const int member :
       {BM::Input1Combo, BM::Input2Combo, BM::OutputCombo, BM::OperationCombo, BM::CounterModeCombo,
        BM::TimerKindCombo, BM::TwoByteCombo, BM::TelegramCombo, BM::CounterLimitCombo})
    Combo(member).SetItemIndex(kEmpty);
  for (const int member : {BM::Input1Edit, BM::Input2Edit, BM::OutputEdit})
    Edit(member).SetText("");
}

// io must lie in 0 to 2.
BlockIo BlockIoAt(int io) { return kStandardIos[io]; }

// Input 2 and the counter limit both fall in place 1.
int IoPlace(BlockIo io) { return io == BlockIo::Output ? 2 : io == BlockIo::Input1 ? 0 : 1; }

int IoComboOf(BlockIo io) { return ControlOf(ValuesOf(io).combo).member; }

int IoEditOf(BlockIo io) { return ControlOf(ValuesOf(io).name).member; }

// None yields an empty span, so loops over it do nothing.
std::span<const BlockIo> BlockIosOf(FunctionBlockType type) {
  if (type == FunctionBlockType::Counter) return kCounterIos;
  if (type == FunctionBlockType::None) return {};
  return kStandardIos;
}
