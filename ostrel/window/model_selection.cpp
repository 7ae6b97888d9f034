// The model selection in the header band: ModelCombo offers the device models
// and shows the blob's model once the load has read it. It stands within the
// narrowest window width, so every model can be left again.
#include "ostrel/main_window.h"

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
  for (const DeviceModel& model : DeviceModels())
    text += "\n    '" + std::string(model.itemText) + "'";
  return text + ")\nend\n";
}

void Bind(TForm1& form) {
  form.ModelCombo = form.RequireComponent<TComboBox>("ModelCombo");
  form.Label48 = form.RequireComponent<TLabel>("Label48");
}

void Fill(TForm1& form) {
  form.ModelCombo->SetItemIndex(form.Data().blob.at(BlobOffset::ModelIndex));
  form.ModelCombo->SetVisible(true);
  form.Label48->SetVisible(true);
}

}  // namespace

const WindowPart TForm1::kModelSelection{
    .parent = "HeaderPanel", .layout = &Layout, .bind = &Bind, .fillPages = &Fill};
