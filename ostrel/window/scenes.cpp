// The scene editor on the General Parameters page: eight scenes of on, off or
// no change per output, edited four at a time through the selector, shown per
// output type (radio buttons, a blind pair's or a fan coil's combo), and
// written as the scene script of output 1's Byte-script object.
#include "ostrel/window/scenes.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/project/custom_scene_script.h"
#include "ostrel/project/device_models.h"
#include "ostrel/project/object_key.h"
#include "ostrel/project/object_range.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/parameter_layout.h"
#include "ostrel/project/scene_matrix.h"
#include "ostrel/window/message_box.h"
#include "ostrel/window/panel_family.h"
#include "ostrel/window/scene_editor_layout.h"
#include "platform/win32/message_box_flags.h"

using project::ChannelType;
using project::kSceneOutputs;
using project::RowFamily;

namespace {

using project::SceneEntry::kNoChange;
using project::SceneEntry::kOff;
using project::SceneEntry::kOn;

// The entries each item of a blind pair's and a fan coil's combo gives their
// outputs, by item index.
constexpr std::array<std::array<std::int32_t, 2>, 3> kBlindEntries{{
    {kNoChange, kNoChange},  // No Change
    {kOn, kOff},             // Up
    {kOff, kOn},             // Down
}};
constexpr std::array<std::array<std::int32_t, kFanCoilSceneOutputs>, 4> kFanCoilEntries{{
    {kNoChange, kNoChange, kNoChange},  // No Change
    {kOn, kOff, kOff},                  // V1
    {kOff, kOn, kOff},                  // V2
    {kOff, kOff, kOn},                  // V3
}};

// The entries of an item; no item or an unknown one means no change.
template <std::size_t N, std::size_t Items>
const std::array<std::int32_t, N>& EntriesOf(
    const std::array<std::array<std::int32_t, N>, Items>& table, int item) {
  return item > 0 && static_cast<std::size_t>(item) < Items ? table[static_cast<std::size_t>(item)]
                                                            : table[0];
}

// The item whose entries the matrix holds from `first` on; any other pattern
// shows "No Change".
template <std::size_t N, std::size_t Items>
int ItemOf(const std::array<std::array<std::int32_t, N>, Items>& table,
           const std::array<std::int32_t, kSceneOutputs>& scene, int first) {
  for (std::size_t item = 1; item < Items; ++item) {
    bool same = true;
    for (std::size_t i = 0; i < N; ++i)
      same = same && scene[static_cast<std::size_t>(first) + i] == table[item][i];
    if (same) return static_cast<int>(item);
  }
  return 0;
}

bool ValidScene(int scene) { return scene >= 0 && scene < project::kScenes; }

template <class T>
T& Named(const TForm1& form, const std::string& name) {
  return *form.RequireComponent<T>(name);
}

TRadioButton& Radio(const TForm1& form, int output, SceneChoice choice) {
  return Named<TRadioButton>(form, SceneRadioName(output, choice));
}
TPanel& BlindPanel(const TForm1& form, int pair) {
  return Named<TPanel>(form, BlindScenePanelName(pair));
}
TComboBox& BlindCombo(const TForm1& form, int pair) {
  return Named<TComboBox>(form, BlindSceneComboName(pair));
}
TPanel& FanCoilPanel(const TForm1& form, int fanCoil) {
  return Named<TPanel>(form, FanCoilScenePanelName(fanCoil));
}
TComboBox& FanCoilCombo(const TForm1& form, int fanCoil) {
  return Named<TComboBox>(form, FanCoilSceneComboName(fanCoil));
}

// A fan coil's combo stands for the first three of its eight outputs.
bool CoveredByFanCoil(const TForm1& form, int output) {
  return output % 8 < kFanCoilSceneOutputs && FanCoilPanel(form, output / 8).Visible();
}

// The scene object: output 1's Byte-script object in the rows of the type
// whose panel output 1 shows, a binary output's when it shows none.
struct SceneObjectRow {
  RowFamily family;
  int row;
};

SceneObjectRow SceneObjectRowOf(const TForm1& form) {
  struct ByPanel {
    PanelFamily panels;
    int outputsGroup;
    SceneObjectRow row;
  };
  static constexpr ByPanel kByPanel[] = {
      {PanelFamily::BlindOutputPanels,
       BlindOutputMember::OutputsGroup,
       {RowFamily::BlindOutput, 5}},
      {PanelFamily::FanCoilPanels, FanCoilMember::OutputsGroup, {RowFamily::FanCoil, 9}},
      {PanelFamily::ValvePanels, ValveMember::OutputsGroup, {RowFamily::Valve, 3}},
  };
  SceneObjectRow chosen{RowFamily::BinaryOutput, 3};
  for (const ByPanel& entry : kByPanel) {
    const TControl* group = form.ChannelControls.CopyControl(entry.panels, entry.outputsGroup, 0);
    if (group && group->Visible()) chosen = entry.row;
  }
  return chosen;
}

project::ObjectRange RangeOf(const SceneObjectRow& row) {
  return project::LayoutOf(row.family).rows[static_cast<std::size_t>(row.row)].range;
}

TMemo* SceneScriptMemo(const TForm1& form) {
  return form.ChannelControls.Copy<TMemo>(PanelFamily::ScriptGroupControls, ScriptMember::ByteMemo,
                                          0);
}

constexpr const char* kSceneObjectRefused =
    "Scenes need the Byte Script object of output 1, which cannot be created: all script slots "
    "are in use or no one-byte object is free.";
// Neither a load nor a change that deletes the scene object makes it again:
// scenes without it are switched off.
constexpr const char* kSceneObjectMissing =
    "The scenes are switched off: the project has no Byte Script object of output 1 for them. "
    "Switch scenes on to make it.";

bool SceneObjectExists(TForm1& form) {
  const SceneObjectRow row = SceneObjectRowOf(form);
  return project::ObjectExists(form.Data().blob, RangeOf(row),
                               project::RowObjectKey(row.family, 0, row.row));
}

// Unticking runs the box's handler, which hands the row back to the user.
void SwitchScenesOff(TForm1& form, const char* why) {
  form.sceneEditor.CheckScenesEnable->SetChecked(false);
  if (!form.Data().dwMode) WindowMessageBox(why, "Scenes", MB_OK | MB_ICONWARNING);
}

// Scenes stay on only with their object, so that no Save stores them enabled
// without it and its script.
void KeepScenesWithTheirObject(TForm1& form) {
  if (form.sceneEditor.CheckScenesEnable->Checked() && !SceneObjectExists(form))
    SwitchScenesOff(form, kSceneObjectMissing);
}

std::string Layout() { return SceneEditorLayout(); }

const LayoutHandler<TForm1> kHandlers[] = {
    {"ComboBox7Change", &TForm1::ComboBox7Change},
    {"CheckScenesEnableClick", &TForm1::CheckScenesEnableClick},
    {"RadioButton3Click", &TForm1::RadioButton3Click},
};

void Bind(TForm1& form) {
  SceneEditor& editor = form.sceneEditor;
  editor.Label23 = form.RequireComponent<TLabel>("Label23");
  editor.CheckScenesEnable = form.RequireComponent<TCheckBox>("CheckScenesEnable");
  editor.GroupBoxScenes = form.RequireComponent<TGroupBox>("GroupBoxScenes");
  editor.ComboBox7 = form.RequireComponent<TComboBox>("ComboBox7");
  // Every control the editor finds by name is there from the start.
  for (int output = 0; output < kSceneRows; ++output) {
    for (SceneChoice choice : {SceneChoice::On, SceneChoice::Off, SceneChoice::NoChange})
      Radio(form, output, choice);
    Named<TLabel>(form, SceneRowLabelName(output));
    Named<TPanel>(form, SceneRowPanelName(output));
  }
  for (int pair = 0; pair < kSceneBlindPairs; ++pair) {
    BlindPanel(form, pair);
    BlindCombo(form, pair);
  }
  for (int fanCoil = 0; fanCoil < kSceneFanCoils; ++fanCoil) {
    FanCoilPanel(form, fanCoil);
    FanCoilCombo(form, fanCoil);
  }

  form.GeneralParameters->OnEnter = [&form](TObject* sender) {
    form.GeneralParametersEnter(sender);
  };
  form.GeneralParameters->OnExit = [&form](TObject* sender) { form.GeneralParametersExit(sender); };
}

void LayOut(TForm1& form) { form.sceneEditor.LayoutScenes(); }

}  // namespace

const WindowPart SceneEditor::kPart{.parent = "GeneralParameters",
                                    .layout = &Layout,
                                    .handlers = kHandlers,
                                    .bind = &Bind,
                                    .layOut = &LayOut};

void SceneEditor::StoreScene(int scene) {
  if (!ValidScene(scene)) return;
  auto& entries = Scenes[static_cast<std::size_t>(scene)];
  for (int k = 0; k < kSceneOutputs; ++k) {
    auto& entry = entries[static_cast<std::size_t>(k)];
    if (Radio(form_, k, SceneChoice::On).Checked()) entry = kOn;
    if (Radio(form_, k, SceneChoice::Off).Checked()) entry = kOff;
    if (Radio(form_, k, SceneChoice::NoChange).Checked()) entry = kNoChange;

    const int pair = k / 2;
    if (BlindPanel(form_, pair).Visible()) {
      const auto& blind = EntriesOf(kBlindEntries, BlindCombo(form_, pair).ItemIndex());
      std::copy(blind.begin(), blind.end(), entries.begin() + 2 * pair);
    }
    const int fanCoil = k / 8;
    if (CoveredByFanCoil(form_, k)) {
      const auto& fan = EntriesOf(kFanCoilEntries, FanCoilCombo(form_, fanCoil).ItemIndex());
      std::copy(fan.begin(), fan.end(), entries.begin() + 8 * fanCoil);
    }
  }
}

void SceneEditor::LoadScene() {
  const int scene = ComboBox7->ItemIndex();
  if (!ValidScene(scene)) return;
  const auto& entries = Scenes[static_cast<std::size_t>(scene)];
  for (int k = 0; k < kSceneOutputs; ++k) {
    const std::int32_t entry = entries[static_cast<std::size_t>(k)];
    if (entry == kNoChange || entry == kOn || entry == kOff) {
      Radio(form_, k, SceneChoice::On).SetChecked(entry == kOn);
      Radio(form_, k, SceneChoice::Off).SetChecked(entry == kOff);
      Radio(form_, k, SceneChoice::NoChange).SetChecked(entry == kNoChange);
    }
    const int pair = k / 2;
    if (BlindPanel(form_, pair).Visible())
      BlindCombo(form_, pair).SetItemIndex(ItemOf(kBlindEntries, entries, 2 * pair));
    const int fanCoil = k / 8;
    if (CoveredByFanCoil(form_, k))
      FanCoilCombo(form_, fanCoil).SetItemIndex(ItemOf(kFanCoilEntries, entries, 8 * fanCoil));
  }
}

// Every change that can delete the scene object (a channel type, the model)
// lays the scenes out again.
void SceneEditor::LayoutScenes() {
  KeepScenesWithTheirObject(form_);
  ComboBox7->Items().Clear();
  for (int scene = 0; scene < kEditableScenes; ++scene)
    ComboBox7->Items().Add("Scene" + std::to_string(scene));
  ComboBox7->SetItemIndex(0);
  ShownScene = 0;

  const std::optional<project::DeviceModel> model =
      project::ModelForIndex(form_.modelSelection.ModelCombo->ItemIndex());
  const int shownRows = model ? model->outputs : 0;
  for (int k = 0; k < kSceneRows; ++k) {
    const bool shown = k < shownRows;
    for (SceneChoice choice : {SceneChoice::On, SceneChoice::Off, SceneChoice::NoChange})
      Radio(form_, k, choice).SetVisible(shown);
    Named<TLabel>(form_, SceneRowLabelName(k)).SetVisible(shown);
  }
  for (int k = 0; k < kSceneRows; ++k) {
    Named<TPanel>(form_, SceneRowPanelName(k)).SetVisible(false);
    BlindPanel(form_, k / 2).SetVisible(false);
    FanCoilPanel(form_, k / 8).SetVisible(false);
  }
  for (int k = 0; k < kSceneRows; ++k) {
    const TComboBox* combo = form_.ChannelCombo(k + 1);
    switch (
        project::ChannelTypeOf(k, combo ? combo->ItemIndex() : -1).value_or(ChannelType::None)) {
      case ChannelType::Binary:
      case ChannelType::ThermValve:
        Named<TPanel>(form_, SceneRowPanelName(k)).SetVisible(true);
        break;
      case ChannelType::Blinds:
        BlindPanel(form_, k / 2).SetVisible(true);
        break;
      case ChannelType::Fancoil:
        FanCoilPanel(form_, k / 8).SetVisible(true);
        break;
      default:
        break;
    }
  }
  LoadScene();
}

void SceneEditor::UpdateSceneScript() {
  KeepScenesWithTheirObject(form_);
  if (!CheckScenesEnable->Checked()) return;
  StoreScene(ComboBox7->ItemIndex());
  TMemo* memo = SceneScriptMemo(form_);
  if (!memo) return;
  memo->Lines().BeginUpdate();
  memo->Lines().Clear();
  for (const std::string& line : project::CustomSceneScript(Scenes)) memo->Lines().Add(line);
  memo->Lines().EndUpdate();
}

void TForm1::ComboBox7Change(TObject*) { sceneEditor.ComboBox7Change(); }

void SceneEditor::ComboBox7Change() {
  StoreScene(ShownScene);
  LoadScene();
  ShownScene = ComboBox7->ItemIndex();
}

void TForm1::GeneralParametersEnter(TObject*) { sceneEditor.LayoutScenes(); }

void TForm1::GeneralParametersExit(TObject*) { sceneEditor.UpdateSceneScript(); }

void TForm1::CheckScenesEnableClick(TObject*) { sceneEditor.CheckScenesEnableClick(); }

// The scene object is made through its row, whose handler may refuse it; the
// object table says whether it exists. Without it scenes stay off, since no
// scene script could ever be stored.
void SceneEditor::CheckScenesEnableClick() {
  const SceneObjectRow row = SceneObjectRowOf(form_);
  const project::ObjectKey key = project::RowObjectKey(row.family, 0, row.row);
  TCheckBox* box = form_.ChannelControls.RowCheck(row.family, 0, row.row);
  TEdit* edit = form_.ChannelControls.RowEdit(row.family, 0, row.row);
  TMemo* memo = SceneScriptMemo(form_);

  GroupBoxScenes->SetEnabled(CheckScenesEnable->Checked());
  if (GroupBoxScenes->Enabled()) {
    if (box) box->SetChecked(true);
    if (!project::ObjectExists(form_.Data().blob, RangeOf(row), key)) {
      SwitchScenesOff(form_, form_.State().loading ? kSceneObjectMissing : kSceneObjectRefused);
      return;
    }
    if (memo) memo->SetEnabled(false);
    if (box) box->SetEnabled(false);
    if (edit) {
      edit->SetText("Scene");
      edit->SetHint("Scene Object");
    }
    return;
  }
  if (edit) {
    edit->SetText(std::string(form_.Data().names.defaultNames.lookup(key)));
    edit->SetHint(std::string(form_.Data().names.alternateNames.lookup(key)));
  }
  if (box) box->SetEnabled(true);
  if (memo) memo->SetEnabled(true);
  if (box) box->SetChecked(false);
}

// The radio buttons are read when a scene is stored.
void TForm1::RadioButton3Click(TObject*) {}
