// The channel-type change: choosing a type in a channel combo deletes the
// objects of the other types the channel could hold, makes the new type's
// objects under their default names, puts its parameters back to their
// defaults and shows its panels. The model change runs it to reset channels.
#include "ostrel/window/type_change.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/project/object_key.h"
#include "ostrel/project/object_range.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/project_data.h"
#include "ostrel/project/type_change_tables.h"
#include "ostrel/session/session_state.h"
#include "ostrel/window/channel_control_tables.h"
#include "ostrel/window/channel_panel_rules.h"
#include "ostrel/window/panel_family.h"
#include "ostrel/window/window_controls.h"
#include "ostrel/window/window_part.h"

using project::ChannelType;
using project::ChannelTypeOf;
using project::IsOutputChannel;
using project::ObjectRange;

namespace {

// The handler row that lets the name ComboIOChange in the layout resolve to the form's method;
// kPart passes it to the window's handler binding.
const LayoutHandler<TForm1> kHandlers[] = {
    {"ComboIOChange", &TForm1::ComboIOChange},
};

// Parallel to kScriptLabels: entry k of one belongs with entry k of the other, because
// ScriptLabelsFollowMemos pairs them by index.
constexpr int kScriptMemos[] = {ScriptMember::PowerOnMemo, ScriptMember::BitMemo,
                                ScriptMember::ByteMemo, ScriptMember::TwoBytesMemo};
constexpr int kScriptLabels[] = {ScriptMember::PowerOnLabel, ScriptMember::BitLabel,
                                 ScriptMember::ByteLabel, ScriptMember::TwoBytesLabel};

// The memos of a script object: the one-bit object owns the power-on and the
// bit script.
std::span<const int> ScriptMemosOf(ObjectRange range) {
  // A four-bit object has no memos and gets an empty span, so SetScriptMemos does nothing for it.
  static constexpr int kOneBit[] = {ScriptMember::PowerOnMemo, ScriptMember::BitMemo};
  static constexpr int kOneByte[] = {ScriptMember::ByteMemo};
  static constexpr int kTwoBytes[] = {ScriptMember::TwoBytesMemo};
  switch (range) {
    case ObjectRange::OneBit:
      return kOneBit;
    case ObjectRange::OneByte:
      return kOneByte;
    case ObjectRange::TwoByte:
      return kTwoBytes;
    case ObjectRange::FourBit:
      return {};
  }
  // Reached only for a value outside the listed ranges; it yields no memos.
  return {};
}

// Shows or hides each listed member of the output's script group; a member whose copy control is
// not found is skipped.
void SetScriptMemos(TForm1& form, int output, std::span<const int> memos, bool visible) {
  for (const int member : memos)
    if (TControl* memo =
            form.ChannelControls.CopyControl(PanelFamily::ScriptGroupControls, member, output))
      memo->SetVisible(visible);
}

// Gives each script label the visibility of its memo after the type change has shown or hidden the
// memos; a pair with either control missing is left alone.
void ScriptLabelsFollowMemos(TForm1& form, int output) {
  const ChannelControlTables& tables = form.ChannelControls;
  for (std::size_t k = 0; k < std::size(kScriptMemos); ++k) {
    const TControl* memo =
        tables.CopyControl(PanelFamily::ScriptGroupControls, kScriptMemos[k], output);
    TControl* label =
        tables.CopyControl(PanelFamily::ScriptGroupControls, kScriptLabels[k], output);
    if (memo && label) label->SetVisible(memo->Visible());
  }
}

// One row of the new type: ticked, its default name and hint, and its object
// made (a created row) or looked up (a script row, which stays ticked with its
// memos shown while its object exists).
void RowStep(TForm1& form, const project::RowFamilyPlace& place, int row, int scriptOutput) {
  // A row whose AllocateObject fails ends unticked, because the box is ticked first and then set
  // to whether the object exists.
  project::ProjectData& data = form.Data();
  const project::ObjectRowSpec& spec =
      project::LayoutOf(place.family).rows[static_cast<std::size_t>(row)];
  const project::ObjectKey key = project::RowObjectKey(place.family, place.index, row);
  TCheckBox* check = form.ChannelControls.RowCheck(place.family, place.index, row);
  TEdit* edit = form.ChannelControls.RowEdit(place.family, place.index, row);
  // The default name is keyed by family, copy and row, so every copy of a row starts under its own
  // name.
  std::string name(data.names.defaultNames.lookup(key));
  if (check) check->SetChecked(true);
  if (edit) {
    edit->SetText(name);
    edit->SetHint(std::string(data.names.alternateNames.lookup(key)));
    // The name is read back from the edit, so the object is made under the text the edit holds
    // after SetText rather than the table's string.
    name = edit->Text();
  }
  // Created rows make their object; the other rows only look up whether it already exists.
  const bool exists = spec.created
                          ? project::AllocateObject(data.blob, spec.range, key, name, spec.flags)
                          : project::ObjectExists(data.blob, spec.range, key);
  if (check) check->SetChecked(exists);
  // Only looked-up rows that exist on an output channel show memos; an input channel passes -1 and
  // never reaches SetScriptMemos.
  if (!spec.created && exists && scriptOutput >= 0)
    SetScriptMemos(form, scriptOutput, ScriptMemosOf(spec.range), true);
}

// The kind of control decides what is reset: a combo takes the default item, an edit the default
// text, and a check box is unticked. A control that is not found matches no cast and is skipped.
void ResetParameters(TForm1& form, const project::RowFamilyPlace& place) {
  for (const project::ParameterDefault& value : project::ParameterDefaults(place.family)) {
    TControl* control = FindWindowControl(form, {value.value, place.index});
    if (auto* combo = dynamic_cast<TComboBox*>(control)) combo->SetItemIndex(value.item);
    if (auto* edit = dynamic_cast<TEdit*>(control)) edit->SetText(std::string(value.text));
    if (auto* check = dynamic_cast<TCheckBox*>(control)) check->SetChecked(false);
  }
}

// The objects, rows and parameters of `type` on `channel`.
void ChangeObjects(TForm1& form, int channel, ChannelType type) {
  // The boxes of deleted objects go unticked, so a box always says whether
  // its object exists.
  for (const project::OwnedObject& object : project::TypeChangeDeletions(channel, type)) {
    // Removes each object a different type on this channel could own, before the new type's
    // objects are made.
    project::DeleteObject(form.Data(), object.range, object.key);
    if (TCheckBox* check =
            form.ChannelControls.RowCheck(object.place.family, object.place.index, object.row))
      check->SetChecked(false);
  }
  const auto place = project::RowFamilyOf(channel, type);
  // A type without a row family stops after the deletions, so no rows are made and no parameters
  // are reset.
  if (!place) return;
  // Script memos belong to output channels only; -1 turns them off in RowStep.
  const int scriptOutput = IsOutputChannel(channel) ? channel : -1;
  const int rows = static_cast<int>(project::LayoutOf(place->family).rows.size());
  for (int row = 0; row < rows; ++row) RowStep(form, *place, row, scriptOutput);
  ResetParameters(form, *place);
}

// A change names either a group family, whose copy at the change's index is member 0, or a channel
// combo, which is numbered from 1. Show makes the control visible and every other action hides it;
// HideAndClear also sets a combo back to item 0.
void ApplyPanelChanges(TForm1& form, const std::vector<PanelChange>& changes) {
  for (const PanelChange& change : changes) {
    TControl* control = nullptr;
    if (const auto family = GroupFamily(change.target))
      control = form.ChannelControls.CopyControl(*family, 0, change.index);
    else
      control = form.ChannelCombo(change.index + 1);
    if (!control) continue;
    control->SetVisible(change.action == PanelAction::Show);
    if (change.action == PanelAction::HideAndClear)
      if (auto* combo = dynamic_cast<TComboBox*>(control)) combo->SetItemIndex(0);
  }
}

// When ChannelComboWidth gives no width, the combo keeps the width it has.
void SetComboWidth(TComboBox& combo, std::optional<ChannelType> type) {
  if (const auto width = ChannelComboWidth(type)) combo.SetWidth(*width);
}

}  // namespace

// The part has only handlers: it adds no layout piece and needs no bind step.
const WindowPart TypeChange::kPart{.handlers = kHandlers};

void TForm1::ComboIOChange(TObject* Sender) { typeChange.ComboIOChange(Sender); }

// The sender's Tag is taken as the channel number.
void TypeChange::ComboIOChange(TObject* Sender) {
  const auto* sender = dynamic_cast<const TComponent*>(Sender);
  // A sender that is not a component gives -1.
  const long tag = sender ? sender->Tag() : -1;
  // Tags outside 0 to kChannelCount-1 become -1, which yields no combo, so the change stops.
  // Combos are numbered from 1, so channel 0 uses ChannelCombo(1).
  const int channel = tag >= 0 && tag < project::kChannelCount ? static_cast<int>(tag) : -1;
  TComboBox* combo = channel >= 0 ? form_.ChannelCombo(channel + 1) : nullptr;
  // Checked before the flags are taken, so an early stop leaves none set.
  if (form_.State().LoadingChannelTypes || !combo) return;
  session::EditFlags& edits = form_.State().edits;
  // The flag is taken only when it is clear, and the clear at the end runs only while it still
  // reads 1, so a different nonzero value set elsewhere survives the change.
  if (edits.ChangeInProgress == 0) edits.ChangeInProgress = 1;
  // The flag stays set during the deletions and creations and is cleared before the row edits are
  // updated.
  form_.State().SuppressObjectEvents = true;
  edits.ProjectModified = 1;

  // A type whose FittedType for the current counts is not the type itself is refused: the combo
  // goes back to item 0 and the channel becomes None.
  std::optional<ChannelType> type = ChannelTypeOf(channel, combo->ItemIndex());
  if (type && project::FittedType(channel, *type, form_.State().counts) != *type) {
    combo->SetItemIndex(0);
    type = ChannelType::None;
  }
  // On outputs all four memos are hidden first; ChangeObjects then shows again only the memos of
  // the new type's existing objects. With no type, objects stay as they are, but the panels and
  // labels are still updated.
  if (IsOutputChannel(channel)) {
    if (type) {
      SetScriptMemos(form_, channel, kScriptMemos, false);
      ChangeObjects(form_, channel, *type);
    }
    ShowOutputPanels(channel);
    ScriptLabelsFollowMemos(form_, channel);
  } else {
    if (type) ChangeObjects(form_, channel, *type);
    // The combo's current item is passed, which is 0 after a refused type.
    ShowInputPanels(channel, combo->ItemIndex());
  }

  form_.State().SuppressObjectEvents = false;
  // Runs after suppression ends, followed by storing the parameters, laying out the scenes and
  // applying the working mode.
  form_.objectRowStates.UpdateObjectRowEdits();
  // A refused field is reported by the Save.
  form_.channelSettings.StoreChannelParameters();
  if (edits.ChangeInProgress == 1) edits.ChangeInProgress = 0;
  form_.sceneEditor.LayoutScenes();
  form_.workingMode.ApplyWorkingMode();
}

void TypeChange::ShowOutputPanels(int output) {
  TComboBox* combo = IsOutputChannel(output) ? form_.ChannelCombo(output + 1) : nullptr;
  if (!combo) return;
  const auto type = ChannelTypeOf(output, combo->ItemIndex());
  // The panel changes depend on the output count as well as on the type.
  ApplyPanelChanges(form_, OutputPanelChanges(output, type, form_.State().counts.OutputCount));
  SetComboWidth(*combo, type);
}

void TypeChange::ShowInputPanels(int channel, int itemIndex) {
  TComboBox* combo = project::IsInputChannel(channel) ? form_.ChannelCombo(channel + 1) : nullptr;
  if (!combo) return;
  // Channels after the outputs are numbered here from 0: channel kOutputChannels becomes input 0.
  const int input = channel - project::kOutputChannels;
  // The panels follow the item the caller passed, while the width follows the combo's current
  // item; from ComboIOChange these are the same.
  ApplyPanelChanges(form_, InputPanelChanges(input, ChannelTypeOf(channel, itemIndex),
                                             form_.State().counts.InputCount));
  SetComboWidth(*combo, ChannelTypeOf(channel, combo->ItemIndex()));
}
