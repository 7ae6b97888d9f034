// The custom scene window: one row of three radio buttons (On, Off, No change)
// per output in a panel of its own, the scene list and OK. Choosing a scene
// stores the shown one first; OK stores the shown scene and closes.
#include "ostrel/window/custom_scene.h"

#include <optional>
#include <string>

#include "ostrel/main_window.h"
#include "ostrel/project/device_models.h"

TForm2* Form2 = nullptr;

namespace {

constexpr TColor kSceneWindowColor = static_cast<TColor>(0x793604);  // red 4, green 54, blue 121
constexpr int kRowStep = 24;
constexpr int kFirstRowTop = 24;
constexpr int kRadioLefts[] = {0, 32, 80};  // On, Off, No change

// The value each radio button of a row stands for, in the order of kRadioLefts.
constexpr std::int32_t kChoiceValues[] = {project::SceneEntry::kOn, project::SceneEntry::kOff,
                                          project::SceneEntry::kNoChange};

std::string Number(int n) { return std::to_string(n); }

std::string RowLayout(int k) {
  const int top = kFirstRowTop + kRowStep * k;
  std::string text = "  object Label" + Number(k + 4) +
                     ": TLabel\n    Left = " + Number(k < 9 ? 200 : 192) +
                     "\n    Top = " + Number(top) + "\n    Caption = 'O" + Number(k + 1) +
                     "'\n    Font.Color = clWhite\n    Transparent = True\n  end\n";
  text += "  object Panel" + Number(k + 1) + ": TPanel\n    Left = 224\n    Top = " + Number(top) +
          "\n    Width = 113\n    Height = 17\n    BevelOuter = bvNone\n";
  for (int c = 0; c < 3; ++c)
    text += "    object RadioButton" + Number(3 * k + c + 1) +
            ": TRadioButton\n      Left = " + Number(kRadioLefts[c]) +
            "\n      Top = 0\n      Width = 17\n      Height = 17\n      Caption = ''\n    end\n";
  return text + "  end\n";
}

// On top like the editor it opens over, so that it never hides behind it.
std::string Layout() {
  std::string rows;
  for (int k = 0; k < kCustomSceneRows; ++k) rows += RowLayout(k);
  return R"(object Form2: TForm2
  BorderStyle = bsToolWindow
  BorderIcons = []
  FormStyle = fsStayOnTop
  Caption = ''
  AlphaBlend = True
  AlphaBlendValue = 220
  Position = poScreenCenter
  ClientWidth = 430
  ClientHeight = 406
  Font.Name = 'DejaVu Sans'
  Font.Size = 8
  Visible = False
  OnShow = FormActivate
  object Label2: TLabel
    Left = 224
    Top = 8
    Caption = 'On'
    Font.Color = clWhite
    Transparent = True
  end
  object Label3: TLabel
    Left = 256
    Top = 8
    Caption = 'Off'
    Font.Color = clWhite
    Transparent = True
  end
  object Label44: TLabel
    Left = 288
    Top = 8
    Caption = 'No change'
    Font.Color = clWhite
    Transparent = True
  end
)" + rows +
         R"(  object ListBox1: TListBox
    Left = 16
    Top = 152
    Width = 145
    Height = 113
    Items = ('Scene 0' 'Scene 1' 'Scene 2' 'Scene 3' 'Scene 4' 'Scene 5' 'Scene 6' 'Scene 7')
    OnClick = ListBox1Click
  end
  object Button1: TButton
    Left = 352
    Top = 376
    Width = 57
    Height = 25
    Caption = 'OK'
    Default = True
    OnClick = Button1Click
  end
end
)";
}

const LayoutHandler<TForm2> kHandlers[] = {
    {"FormActivate", &TForm2::FormActivate},
    {"ListBox1Click", &TForm2::ListBox1Click},
    {"Button1Click", &TForm2::Button1Click},
};

}  // namespace

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(*this, Layout(), kHandlers);
  ListBox1 = RequireComponent<TListBox>("ListBox1");
  Button1 = RequireComponent<TButton>("Button1");
  SetColor(kSceneWindowColor);
  for (int k = 0; k < kCustomSceneRows; ++k)
    RequireComponent<TPanel>("Panel" + Number(k + 1))->SetColor(Color());
  Form2 = this;
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

TRadioButton& TForm2::Radio(int row, int choice) const {
  return *RequireComponent<TRadioButton>("RadioButton" + Number(3 * row + choice + 1));
}

TLabel& TForm2::RowLabel(int row) const {
  return *RequireComponent<TLabel>("Label" + Number(row + 4));
}

int TForm2::SelectedScene() const {
  const int index = ListBox1->ItemIndex();
  return index >= 0 && index < ListBox1->Items().Count() ? index : -1;
}

// A row none of whose buttons is on keeps its value.
void TForm2::StoreCustomScene(int scene) {
  if (scene < 0 || scene >= kCustomSceneRows) return;
  auto& values = CustomSceneMatrix[static_cast<std::size_t>(scene)];
  for (int k = 0; k < kCustomSceneRows; ++k)
    for (int c = 0; c < 3; ++c)
      if (Radio(k, c).Checked()) values[static_cast<std::size_t>(k)] = kChoiceValues[c];
}

// A stored value other than the three leaves its row's buttons as they are.
void TForm2::LoadCustomScene() {
  const int scene = SelectedScene();
  if (scene < 0) return;
  for (int k = 0; k < kCustomSceneRows; ++k) {
    const std::int32_t v =
        CustomSceneMatrix[static_cast<std::size_t>(scene)][static_cast<std::size_t>(k)];
    for (int c = 0; c < 3; ++c)
      if (v == kChoiceValues[c]) Radio(k, c).SetChecked(true);
  }
}

// Each opening starts at scene 0 and shows the rows of the model's outputs.
// Bound to the showing rather than to every activation, so that coming back
// from another window keeps the choices not yet stored.
void TForm2::FormActivate(TObject*) {
  ListBox1->SetItemIndex(0);
  ShownCustomScene = 0;
  const auto model =
      Form1 ? project::ModelForIndex(Form1->modelSelection.ModelCombo->ItemIndex()) : std::nullopt;
  const int shown = model ? model->outputs : 0;
  for (int k = 0; k < kCustomSceneRows; ++k) {
    for (int c = 0; c < 3; ++c) Radio(k, c).SetVisible(k < shown);
    RowLabel(k).SetVisible(k < shown);
  }
  LoadCustomScene();
}

void TForm2::ListBox1Click(TObject*) {
  const int scene = SelectedScene();
  if (scene < 0) return;
  StoreCustomScene(ShownCustomScene);
  LoadCustomScene();
  ShownCustomScene = scene;
}

void TForm2::Button1Click(TObject*) {
  StoreCustomScene(SelectedScene());
  Close();
}

project::SceneMatrix TForm2::SceneRows() const {
  project::SceneMatrix rows{};
  for (std::size_t s = 0; s < rows.size(); ++s)
    for (std::size_t o = 0; o < rows[s].size(); ++o) rows[s][o] = CustomSceneMatrix[s][o];
  return rows;
}
