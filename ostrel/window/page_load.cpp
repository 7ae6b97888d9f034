// The page load: every page shows the device blob, the reverse of the Save's
// store. Rows tick where their objects exist and show their names, each
// channel's parameter controls take their bytes, the blocks show or remake
// their objects, then the Enable objects, the scenes and the working mode.
#include "ostrel/window/page_load.h"

#include <optional>
#include <string>

#include "ostrel/main_window.h"
#include "ostrel/project/blob_layout.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/project/device_blob.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/parameter_layout.h"
#include "ostrel/project/parameter_load.h"
#include "ostrel/project/project_data.h"
#include "ostrel/window/object_rows.h"
#include "ostrel/window/panel_family.h"
#include "ostrel/window/scenes.h"
#include "ostrel/window/window_controls.h"
#include "ostrel/window/working_mode.h"

using project::ControlSetting;
using project::DeviceBlob;

namespace {

// The panel family whose outputs group shows a row family's rows.
constexpr PanelFamily kRowPanels[project::kRowFamilyCount] = {
    PanelFamily::BinaryOutputPanels, PanelFamily::BlindOutputPanels, PanelFamily::FanCoilPanels,
    PanelFamily::ValvePanels,        PanelFamily::BinaryInputPanels, PanelFamily::DimmerInputPanels,
    PanelFamily::BlindInputPanels,
};
constexpr int kOutputsGroup = 0;  // member 0 of every channel panel family

void ApplySetting(const TForm1& form, const ControlSetting& setting) {
  TControl* control = FindWindowControl(form, setting.control);
  switch (setting.kind) {
    case ControlSetting::Kind::Item:
      if (auto* combo = dynamic_cast<TComboBox*>(control)) combo->SetItemIndex(setting.item);
      break;
    case ControlSetting::Kind::Tick:
      if (auto* check = dynamic_cast<TCheckBox*>(control)) check->SetChecked(setting.ticked);
      break;
    case ControlSetting::Kind::Text:
      if (control) control->SetText(setting.text);
      break;
  }
}

}  // namespace

void TForm1::LoadObjectRows() { pageLoad.LoadObjectRows(); }

void PageLoad::LoadObjectRows() {
  if (!form_.ChannelControls.Built()) return;
  DeviceBlob& blob = form_.Data().blob;
  form_.State().SuppressObjectEvents = true;
  for (const ControlSetting& setting : project::GeneralSettings(blob)) ApplySetting(form_, setting);
  form_.BlindsOverTimeChange(&form_);
  for (int channel = 0; channel < project::kChannelCount; ++channel) LoadChannel(channel);
  form_.functionBlocks.LoadFunctionBlockObjects();
  const ObjectRows& rows = form_.objectRows;
  LoadEnableObject(*rows.Check_OEnable, *rows.Edit_OEnable, project::kOutputEnableObject);
  LoadEnableObject(*rows.Check_OBLEnable, *rows.Edit_OBLEnable, project::kBlindEnableObject);
  LoadScenes();
  // The scene step may have ticked or unticked the scene object's row: the
  // rows of output 1 follow the object table again.
  if (const auto place =
          project::RowFamilyOf(0, project::ChannelTypeOf(0, form_.ChannelCombo(1)->ItemIndex())
                                      .value_or(project::ChannelType::None)))
    LoadRows(place->family, place->index);
  form_.State().SuppressObjectEvents = false;
  form_.workingMode.ComboBox15->SetItemIndex(blob.at(project::BlobOffset::WorkingMode));
  form_.workingMode.ApplyWorkingMode();
  form_.objectRowStates.UpdateObjectRowEdits();
}

void PageLoad::LoadChannel(int channel) {
  DeviceBlob& blob = form_.Data().blob;
  const int item = form_.ChannelCombo(channel + 1)->ItemIndex();
  blob.at(project::BlobOffset::ChannelTypes + static_cast<std::size_t>(channel)) =
      item < 0 ? project::kFreeByte : static_cast<std::uint8_t>(item);
  const std::optional<project::ChannelType> type = project::ChannelTypeOf(channel, item);
  if (const auto place = type ? project::RowFamilyOf(channel, *type) : std::nullopt) {
    const PanelFamily panels = kRowPanels[static_cast<int>(place->family)];
    if (TControl* group = form_.ChannelControls.CopyControl(panels, kOutputsGroup, place->index))
      group->SetVisible(true);
    LoadRows(place->family, place->index);
    for (const ControlSetting& setting : project::ChannelParameterSettings(blob, channel, *type))
      ApplySetting(form_, setting);
  }
  if (project::IsOutputChannel(channel))
    form_.typeChange.ShowOutputPanels(channel);
  else
    form_.typeChange.ShowInputPanels(channel, item);
}

void PageLoad::LoadRows(project::RowFamily family, int index) {
  project::ProjectData& data = form_.Data();
  const project::RowFamilyLayout& layout = project::LayoutOf(family);
  for (int row = 0; row < static_cast<int>(layout.rows.size()); ++row) {
    TCheckBox* check = form_.ChannelControls.RowCheck(family, index, row);
    TEdit* edit = form_.ChannelControls.RowEdit(family, index, row);
    if (!check || !edit) continue;
    std::string name;
    const bool exists = project::GetObjectName(
        data.blob, data.names.defaultNames, layout.rows[static_cast<std::size_t>(row)].range,
        project::RowObjectKey(family, index, row), name, false);
    check->SetChecked(exists);
    edit->SetText(name);
  }
}

void PageLoad::LoadEnableObject(TCheckBox& check, TEdit& edit, const project::LoneObject& object) {
  project::ProjectData& data = form_.Data();
  std::string name;
  if (project::GetObjectName(data.blob, data.names.defaultNames, object.range, object.key, name,
                             false)) {
    check.SetChecked(true);
    edit.SetEnabled(true);
    edit.SetText(name);
  } else {
    edit.SetEnabled(false);
    check.SetChecked(false);
  }
}

// The matrix is read only while the stored scenes are on, and is otherwise
// empty as at a start; the box's click handler reserves the scene object as
// the user's tick would.
void PageLoad::LoadScenes() {
  const DeviceBlob& blob = form_.Data().blob;
  const bool enabled = blob.at(project::BlobOffset::ScenesEnabled) == 1;
  SceneEditor& editor = form_.sceneEditor;
  editor.CheckScenesEnable->SetChecked(enabled);
  editor.Scenes = {};
  if (enabled)
    for (std::size_t scene = 0; scene < project::kScenes; ++scene)
      for (std::size_t output = 0; output < project::kSceneOutputs; ++output)
        editor.Scenes[scene][output] =
            blob.at(project::BlobOffset::SceneBlock + project::kSceneOutputs * scene + output);
  editor.GroupBoxScenes->SetEnabled(editor.CheckScenesEnable->Checked());
}
