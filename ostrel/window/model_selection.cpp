// The model selection in the header band: ModelCombo offers the device models
// and shows the blob's model once the load has read it. It stands within the
// narrowest window width, so every model can be left again.
#include "ostrel/window/model_selection.h"

#include <string>

#include "ostrel/main_window.h"
#include "ostrel/project/blob_layout.h"
#include "ostrel/project/device_models.h"

namespace {

std::string Layout() {
  std::string text = R"(object Label48: TLabel
  Left = 478
  Top = 10
  Caption = 'Model selection'
  Font.Color = clWhite
  Visible = False
  Transparent = True
end
object ModelCombo: TComboBox
  Left = 570
  Top = 6
  Width = 214
  Height = 22
  Style = csDropDownList
  Visible = False
  OnChange = ModelComboChange
  Items.Strings = ()";
  for (const project::DeviceModel& model : project::DeviceModels())
    text += "\n    '" + std::string(model.itemText) + "'";
  return text + ")\nend\n";
}

void Bind(TForm1& form) {
  ModelSelection& selection = form.modelSelection;
  selection.ModelCombo = form.RequireComponent<TComboBox>("ModelCombo");
  selection.Label48 = form.RequireComponent<TLabel>("Label48");
}

void Fill(TForm1& form) {
  ModelSelection& selection = form.modelSelection;
  selection.ModelCombo->SetItemIndex(form.Data().blob.at(project::BlobOffset::ModelIndex));
  selection.ModelCombo->SetVisible(true);
  selection.Label48->SetVisible(true);
}

}  // namespace

const WindowPart ModelSelection::kPart{
    .parent = "HeaderPanel", .layout = &Layout, .bind = &Bind, .fillPages = &Fill};
