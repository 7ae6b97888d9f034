// The object rows' look: every row's name edit follows its box (enabled while
// ticked, else disabled with its object's default name), the rows of the types
// in use carry their objects' alternate texts as hints, and the function
// blocks' inputs and output are labelled for the block's type.
#include "ostrel/window/object_row_states.h"

#include <string>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/object_names.h"
#include "ostrel/window/channel_control_tables.h"
#include "ostrel/window/channel_families.h"
#include "ostrel/window/object_row_rules.h"
#include "ostrel/window/panel_family.h"

using project::kBlocksPerGroup;

namespace {

// Row count taken from the controls built for the family, so the loops below never reach a row
// that has no controls.
int RowsBuilt(project::RowFamily family) {
  return static_cast<int>(RowControlsOf(family).rows.size());
}

// Selected item of one function block's combo copy, where `block` is the flat block index; a
// missing copy reads as -1, the same as no selection.
int ItemOf(const ChannelControlTables& tables, int member, int block) {
  const auto* combo = tables.Copy<TComboBox>(PanelFamily::FunctionBlockControls, member, block);
  return combo ? combo->ItemIndex() : -1;
}

}  // namespace

// The two Enable rows are updated first, then every channel of every family in kRowEditOrder; a
// row that lacks its box or its edit is skipped.
void ObjectRowStates::UpdateObjectRowEdits() {
  const project::ObjectNameTable& defaults = form_.Data().names.defaultNames;
  form_.objectRows.UpdateEnableRowEdits();
  for (const project::RowFamily family : kRowEditOrder) {
    for (int index = 0; index < project::LayoutOf(family).channels; ++index) {
      for (int row = 0; row < RowsBuilt(family); ++row) {
        TEdit* edit = form_.ChannelControls.RowEdit(family, index, row);
        const TCheckBox* check = form_.ChannelControls.RowCheck(family, index, row);
        if (!edit || !check) continue;
        const RowEditState state =
            RowEditStateFor(check->Checked(), project::RowObjectKey(family, index, row), defaults);
        edit->SetEnabled(state.enabled);
        // The text is set only when it differs, because every set fires the name edit's change
        // handler, which marks the object names modified.
        if (state.text && !edit->TextIs(*state.text)) edit->SetText(std::string(*state.text));
      }
    }
  }
}

void ObjectRowStates::SetObjectRowHints() {
  const project::ObjectNameTable& alternates = form_.Data().names.alternateNames;
  // Channel combos are numbered from 1 and the walk stops at the first number with no combo; `n -
  // 1` is the zero-based channel.
  for (int n = 1; TComboBox* combo = form_.ChannelCombo(n); ++n) {
    const auto place = HintedRows(n - 1, combo->ItemIndex());
    // A channel whose selected type has no hinted rows is left alone.
    if (!place) continue;
    for (int row = 0; row < RowsBuilt(place->family); ++row)
      if (TEdit* edit = form_.ChannelControls.RowEdit(place->family, place->index, row))
        edit->SetHint(std::string(RowHint(place->family, place->index, row, alternates)));
  }
  // Blocks are walked by flat index, group times kBlocksPerGroup plus position in the group, and
  // split back with `/` and `%` for the labelling call.
  for (int block = 0; block < project::kFunctionGroups * kBlocksPerGroup; ++block) {
    const int type = ItemOf(form_.ChannelControls, BlockMember::TypeCombo, block);
    const BlockIoChoices choices{
        ItemOf(form_.ChannelControls, BlockMember::Input1Combo, block),
        ItemOf(form_.ChannelControls, BlockMember::Input2Combo, block),
        ItemOf(form_.ChannelControls, BlockMember::CounterLimitCombo, block),
        ItemOf(form_.ChannelControls, BlockMember::OutputCombo, block)};
    // Only the inputs and output that BlockIosToLabel picks for this type and these choices are
    // relabelled.
    for (const int io : BlockIosToLabel(type, choices))
      SetFunctionBlockIoLabels(type, block / kBlocksPerGroup, block % kBlocksPerGroup, io);
  }
}

void ObjectRowStates::SetFunctionBlockIoLabels(int type, int group, int block, int io) {
  // Indexed by `io`: 0 is input 1, 1 is input 2, 2 is the output; both arrays keep that order.
  static constexpr int kLabels[] = {BlockMember::Input1Label, BlockMember::Input2Label,
                                    BlockMember::OutputLabel};
  static constexpr int kEdits[] = {BlockMember::Input1Edit, BlockMember::Input2Edit,
                                   BlockMember::OutputEdit};
  const int index = kBlocksPerGroup * group + block;
  // The block's timer kind also shapes the label text.
  const int timerKind = ItemOf(form_.ChannelControls, BlockMember::TimerKindCombo, index);
  const auto text = BlockIoLabel(type, timerKind, io, form_.Data().names.alternateNames);
  // When there is no text for this type and io, the edit's hint and the label's caption stay as
  // they were.
  if (!text) return;
  const auto at = static_cast<std::size_t>(io);
  const PanelFamily blocks = PanelFamily::FunctionBlockControls;
  if (TControl* edit = form_.ChannelControls.CopyControl(blocks, kEdits[at], index))
    edit->SetHint(std::string(*text));
  if (TControl* label = form_.ChannelControls.CopyControl(blocks, kLabels[at], index))
    label->SetCaption(std::string(*text));
}

// Edit states are refreshed before the hints.
void TForm1::RefreshObjectRows() {
  objectRowStates.UpdateObjectRowEdits();
  objectRowStates.SetObjectRowHints();
}
