// The object rows: a tick creates the row's object under its default name with
// the row's flags, an untick deletes it with its group associations, and an
// output's script row shows or hides its script memos. A name edit's change
// marks the object names modified. The two Enable objects
// of the General Parameters page are rows of their own, and the blinds' one
// opens the Debug page to whoever gives the access code.
#include "ostrel/window/object_rows.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/settings.h"
#include "ostrel/main_window.h"
#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/object_key.h"
#include "ostrel/project/object_names.h"
#include "ostrel/project/object_range.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/output_scripts.h"
#include "ostrel/project/script_slot.h"
#include "ostrel/project/script_store.h"
#include "ostrel/window/channel_control_tables.h"
#include "ostrel/window/channel_families.h"
#include "ostrel/window/object_row_rules.h"
#include "ostrel/window/panel_family.h"
#include "ostrel/window/window_part.h"

using project::ObjectKey;
using project::ObjectRange;
using project::RowFamily;

namespace {

// The Enable edits start with their objects' default names, so the load's
// first refresh of the rows changes no text and raises no row event.
std::string Layout() {
  return R"(object GroupEnableObjects: TGroupBox
  Left = 8
  Top = 8
  Width = 370
  Height = 70
  Caption = 'Enable objects'
  object Check_OEnable: TCheckBox
    Left = 12
    Top = 22
    Width = 13
    Height = 17
    Tag = 25344
    OnClick = EventoOCs
  end
  object Edit_OEnable: TEdit
    Left = 32
    Top = 20
    Width = 200
    Height = 19
    Text = 'Enable Output'
    Enabled = False
    OnChange = EventoOCs
  end
  object Check_OBLEnable: TCheckBox
    Left = 12
    Top = 44
    Width = 13
    Height = 17
    Tag = 25088
    OnClick = EventoOCs
  end
  object Edit_OBLEnable: TEdit
    Left = 32
    Top = 42
    Width = 200
    Height = 19
    Text = 'Enable Motor'
    Enabled = False
    OnChange = EventoOCs
  end
end
)";
}

const LayoutHandler<TForm1> kHandlers[] = {
    {"EventoOCs", &TForm1::EventoOCs},
    {"Edit_OC0_VT1Change", &TForm1::Edit_OC0_VT1Change},
};

void Bind(TForm1& form) {
  form.objectRows.Check_OEnable = form.RequireComponent<TCheckBox>("Check_OEnable");
  form.objectRows.Edit_OEnable = form.RequireComponent<TEdit>("Edit_OEnable");
  form.objectRows.Check_OBLEnable = form.RequireComponent<TCheckBox>("Check_OBLEnable");
  form.objectRows.Edit_OBLEnable = form.RequireComponent<TEdit>("Edit_OBLEnable");
}

// The flags a tick creates each family's rows with, by row. They differ from
// the type change's for some rows, and both stand.
constexpr std::uint8_t kBinaryOutputTicks[] = {0xF7, 0x4F, 0xD7, 0xD7, 0xD7};
constexpr std::uint8_t kBlindOutputTicks[] = {0xF7, 0xF7, 0xF7, 0x4F, 0xD7, 0xD7, 0xD7, 0x4F};
constexpr std::uint8_t kFanCoilTicks[] = {0xF7, 0x4F, 0xF7, 0x4F, 0xF7, 0x4F,
                                          0xF7, 0x4F, 0xD7, 0xD7, 0xD7};
constexpr std::uint8_t kValveTicks[] = {0xFF, 0x4F, 0xD7, 0xD7, 0xD7};
constexpr std::uint8_t kBinaryInputTicks[] = {0x4F, 0xD7, 0xD7, 0xD7};
constexpr std::uint8_t kDimmerInputTicks[] = {0x4F, 0x4F, 0xD7, 0xD7, 0xD7};
constexpr std::uint8_t kBlindInputTicks[] = {0x4F, 0x4F, 0xD7, 0xD7, 0xD7};

// In RowFamily order.
constexpr std::array<std::span<const std::uint8_t>, project::kRowFamilyCount> kTickFlags{
    kBinaryOutputTicks, kBlindOutputTicks, kFanCoilTicks,   kValveTicks,
    kBinaryInputTicks,  kDimmerInputTicks, kBlindInputTicks};

// The output whose script memos a family's script rows show; inputs have none.
std::optional<int> ScriptOutputOf(RowFamily family, int index) {
  switch (family) {
    case RowFamily::BinaryOutput:
    case RowFamily::Valve:
      return index;
    case RowFamily::BlindOutput:
      return 2 * index;
    case RowFamily::FanCoil:
      return 8 * index;
    default:
      return std::nullopt;
  }
}

// An output's script row and the memos it owns: the one-bit object's power-on
// and bit scripts, or the one script of the byte or two-byte object.
struct ScriptRow {
  int output;
  std::vector<project::ScriptMemo> memos;
};

// A family's script objects are its rows that the type change leaves to the
// user: one bit, one byte and two bytes, owners 0, 1 and 2 of their memos.
std::optional<ScriptRow> ScriptRowOf(RowFamily family, int index, int row) {
  const project::ObjectRowSpec& spec =
      project::LayoutOf(family).rows[static_cast<std::size_t>(row)];
  const auto output = ScriptOutputOf(family, index);
  if (spec.created || !output) return std::nullopt;
  const int owner = spec.range == ObjectRange::OneBit    ? 0
                    : spec.range == ObjectRange::OneByte ? 1
                                                         : 2;
  ScriptRow script{*output, {}};
  for (const project::ScriptMemoSpec& memo : project::ScriptMemos())
    if (memo.owner == owner) script.memos.push_back(memo.memo);
  return script;
}

constexpr int kMemoMembers[] = {ScriptMember::PowerOnMemo, ScriptMember::BitMemo,
                                ScriptMember::ByteMemo, ScriptMember::TwoBytesMemo};
constexpr int kLabelMembers[] = {ScriptMember::PowerOnLabel, ScriptMember::BitLabel,
                                 ScriptMember::ByteLabel, ScriptMember::TwoBytesLabel};

// A new script starts empty and a dropped one goes; the group stays as it is
// on a drop.
void ShowScriptMemos(TForm1& form, const ScriptRow& script, bool shown) {
  const ChannelControlTables& tables = form.ChannelControls;
  constexpr PanelFamily kScripts = PanelFamily::ScriptGroupControls;
  if (shown)
    if (TControl* group = tables.CopyControl(kScripts, ScriptMember::Group, script.output))
      group->SetVisible(true);
  for (const project::ScriptMemo memo : script.memos) {
    const auto at = static_cast<std::size_t>(memo);
    if (TControl* label = tables.CopyControl(kScripts, kLabelMembers[at], script.output))
      label->SetVisible(shown);
    if (auto* text = tables.Copy<TMemo>(kScripts, kMemoMembers[at], script.output)) {
      text->SetVisible(shown);
      text->Lines().Clear();
    }
  }
  form.State().edits.ProjectModified = 1;
}

// Whether a further script object fits the slots, counted from the script
// objects that exist now rather than from the slots last stored, which may be
// stale after a type change or a deletion.
bool ScriptObjectFits(TForm1& form, ObjectRange range, ObjectKey key) {
  const int existing =
      project::ExistingScripts(form.Data(), form.outputScriptMemos.OutputChannelTypes());
  const int needed =
      project::ObjectExists(form.Data().blob, range, key) ? 0 : project::ScriptSlotsNeeded(range);
  return existing + needed <= project::kMaxUsedScriptSlots;
}

// The tick: the default name (whatever was typed before), the object, the box
// saying whether it exists. Unticking the box from here runs the untick.
bool TickObject(TForm1& form, TCheckBox& check, TEdit& edit, ObjectRange range, ObjectKey key,
                std::uint8_t flags) {
  const project::ObjectNameTables& names = form.Data().names;
  edit.SetText(String(names.defaultNames.lookup(key)));
  edit.SetHint(String(names.alternateNames.lookup(key)));
  const bool made = project::AllocateObject(form.Data().blob, range, key, edit.Text(), flags);
  check.SetChecked(made);
  return made;
}

void TickOrUntickRow(TForm1& form, RowFamily family, int index, int row) {
  TCheckBox* check = form.ChannelControls.RowCheck(family, index, row);
  TEdit* edit = form.ChannelControls.RowEdit(family, index, row);
  if (!check || !edit) return;
  const ObjectRange range = project::LayoutOf(family).rows[static_cast<std::size_t>(row)].range;
  const ObjectKey key = project::RowObjectKey(family, index, row);
  const auto script = ScriptRowOf(family, index, row);
  if (!check->Checked()) {
    project::DeleteObject(form.Data(), range, key);
    if (script) ShowScriptMemos(form, *script, false);
    return;
  }
  if (script && !ScriptObjectFits(form, range, key)) {
    check->SetChecked(false);
    return;
  }
  const std::uint8_t flags =
      kTickFlags[static_cast<std::size_t>(family)][static_cast<std::size_t>(row)];
  // A script row whose object could not be made shows no memo to type into.
  if (TickObject(form, *check, *edit, range, key, flags) && script)
    ShowScriptMemos(form, *script, true);
}

void TickOrUntickEnable(TForm1& form, TCheckBox& check, TEdit& edit,
                        const project::LoneObject& object) {
  if (check.Checked())
    TickObject(form, check, edit, object.range, object.key, object.flags);
  else
    project::DeleteObject(form.Data(), object.range, object.key);
}

}  // namespace

const WindowPart ObjectRows::kPart{
    .parent = "GeneralParameters", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};

void TForm1::EventoOCs(TObject* Sender) { objectRows.EventoOCs(Sender); }

// Every change of a row's or a function block's name edit, typed or set.
void TForm1::Edit_OC0_VT1Change(TObject*) { state_.edits.ObjectNamesModified = 1; }

void ObjectRows::EventoOCs(TObject* Sender) {
  const auto* control = dynamic_cast<const TControl*>(Sender);
  const DecodedRowTag tag = DecodeObjectRowTag(control ? control->Tag() : 0);
  project::CountScriptSlots(form_.Data());
  if (form_.State().SuppressObjectEvents) return;
  form_.State().edits.ProjectModified = 1;
  switch (tag.target) {
    case RowTagTarget::OutputEnable:
      TickOrUntickEnable(form_, *Check_OEnable, *Edit_OEnable, project::kOutputEnableObject);
      break;
    case RowTagTarget::BlindEnable:
      // Compared before the tick can replace the typed text; never logged.
      if (Edit_OBLEnable->Text() == CurrentSettings().debugAccessCode)
        form_.Debug->SetTabVisible(true);
      TickOrUntickEnable(form_, *Check_OBLEnable, *Edit_OBLEnable, project::kBlindEnableObject);
      break;
    case RowTagTarget::Row:
      TickOrUntickRow(form_, tag.family, tag.index, tag.row);
      break;
    case RowTagTarget::NoRow:
    case RowTagTarget::Refused:
      break;
  }
  form_.objectRowStates.UpdateObjectRowEdits();
  form_.outputScriptMemos.StoreScripts();
}

void ObjectRows::UpdateEnableRowEdits() {
  const struct {
    TCheckBox* check;
    TEdit* edit;
    ObjectKey key;
  } rows[] = {{Check_OEnable, Edit_OEnable, project::kOutputEnableObject.key},
              {Check_OBLEnable, Edit_OBLEnable, project::kBlindEnableObject.key}};
  for (const auto& row : rows) {
    const RowEditState state =
        RowEditStateFor(row.check->Checked(), row.key, form_.Data().names.defaultNames);
    row.edit->SetEnabled(state.enabled);
    if (state.text) row.edit->SetText(String(*state.text));
  }
}
