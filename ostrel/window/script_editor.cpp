// The script editor window: Save and Spell Check through the main window's
// compile check, Discard, and the wizard panel whose buttons append their
// templates, with the texts of their edits spliced in, below the text.
#include "ostrel/window/script_editor.h"

#include <vector>

#include "ostrel/Compiler/ScriptCompilerHost.h"
#include "ostrel/main_window.h"
#include "ostrel/project/custom_scene_script.h"
#include "ostrel/project/script_templates.h"
#include "ostrel/window/custom_scene.h"
#include "ostrel/window/script_editor_layout.h"
#include "ostrel/window/script_wizards.h"

TVEdicion* VEdicion = nullptr;

namespace {

const LayoutHandler<TVEdicion> kHandlers[] = {
    {"SpeedButton1Click", &TVEdicion::SpeedButton1Click},
    {"SpeedButton2Click", &TVEdicion::SpeedButton2Click},
    {"SpeedButton3Click", &TVEdicion::SpeedButton3Click},
    {"SpeedButton28Click", &TVEdicion::SpeedButton28Click},
    {"SpeedButton4Click", &TVEdicion::SpeedButton4Click},
    {"SpeedButton5Click", &TVEdicion::SpeedButton5Click},
    {"SpeedButton6Click", &TVEdicion::SpeedButton6Click},
    {"SpeedButton7Click", &TVEdicion::SpeedButton7Click},
    {"SpeedButton8Click", &TVEdicion::SpeedButton8Click},
    {"SpeedButton9Click", &TVEdicion::SpeedButton9Click},
    {"SpeedButton10Click", &TVEdicion::SpeedButton10Click},
    {"SpeedButton11Click", &TVEdicion::SpeedButton11Click},
    {"SpeedButton12Click", &TVEdicion::SpeedButton12Click},
    {"SpeedButton13Click", &TVEdicion::SpeedButton13Click},
};

const ScriptWizard& Wizard(std::size_t index) { return ScriptWizards()[index]; }

}  // namespace

TVEdicion::TVEdicion(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(*this, ScriptEditorLayout(), kHandlers);
  Panel1 = RequireComponent<TPanel>("Panel1");
  Image1 = RequireComponent<TImage>("Image1");
  SpeedButton1 = RequireComponent<TSpeedButton>("SpeedButton1");
  SpeedButton2 = RequireComponent<TSpeedButton>("SpeedButton2");
  SpeedButton3 = RequireComponent<TSpeedButton>("SpeedButton3");
  SpeedButton28 = RequireComponent<TSpeedButton>("SpeedButton28");
  MemoEdicion = RequireComponent<TMemo>("MemoEdicion");
  Panel2 = RequireComponent<TPanel>("Panel2");
  Image2 = RequireComponent<TImage>("Image2");
  VEdicion = this;
}

TVEdicion::~TVEdicion() {
  if (VEdicion == this) VEdicion = nullptr;
}

bool TVEdicion::CheckText() {
  TForm1& form = *Form1;
  form.State().ScriptCheckName.clear();
  form.scriptCheck.MemoScriptTemp->SetText(MemoEdicion->Text());
  // The compiler refuses a text longer than its buffer as a whole, never a cut part.
  if (form.scriptCheck.MemoScriptTemp->Lines().Count() >= 1) form.Button4Click(this);
  return form.State().ScriptCheckResult != compiler::kScriptCheckFailed;
}

void TVEdicion::SpeedButton1Click(TObject*) {
  Form1->State().ScriptCheckResult.clear();
  if (!CheckText()) return;
  SetTag(1);
  Close();
}

void TVEdicion::SpeedButton2Click(TObject*) {
  SetTag(0);
  Close();
}

void TVEdicion::SpeedButton3Click(TObject*) { CheckText(); }

void TVEdicion::SpeedButton28Click(TObject*) { Panel2->Show(); }

// Each line goes in as a line of its own, ended by a line break, after the text
// that is there: an empty line at the end of one append stays a line.
void TVEdicion::AppendLines(const std::vector<std::string>& lines) {
  std::string text = MemoEdicion->Text();
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  MemoEdicion->SetText(text);
}

void TVEdicion::AppendTemplate(const ScriptWizard& wizard) {
  // The texts are spliced in as typed, neither trimmed nor checked.
  std::vector<std::string> texts;
  for (const WizardParameter& p : wizard.parameters)
    texts.push_back(RequireComponent<TEdit>(std::string(p.edit))->Text());
  std::vector<project::TemplateValue> values;
  for (std::size_t i = 0; i < texts.size(); ++i)
    values.push_back({wizard.parameters[i].name, texts[i]});
  AppendLines(project::Expand(*wizard.script, project::kSpanishKeywords, values));
  Panel2->Hide();
}

void TVEdicion::SpeedButton4Click(TObject*) { AppendTemplate(Wizard(0)); }
void TVEdicion::SpeedButton5Click(TObject*) { AppendTemplate(Wizard(1)); }
void TVEdicion::SpeedButton6Click(TObject*) { AppendTemplate(Wizard(2)); }
void TVEdicion::SpeedButton7Click(TObject*) { AppendTemplate(Wizard(3)); }
void TVEdicion::SpeedButton8Click(TObject*) { AppendTemplate(Wizard(4)); }
void TVEdicion::SpeedButton9Click(TObject*) { AppendTemplate(Wizard(5)); }
void TVEdicion::SpeedButton10Click(TObject*) { AppendTemplate(Wizard(6)); }
void TVEdicion::SpeedButton11Click(TObject*) { AppendTemplate(Wizard(7)); }
void TVEdicion::SpeedButton13Click(TObject*) { AppendTemplate(Wizard(9)); }

// The scene script of the custom scene window's matrix: its first two lines go
// in before the window opens, the rest once it has closed, however it closed.
void TVEdicion::SpeedButton12Click(TObject*) {
  AppendLines({"Custom_Scene:", ""});
  Form2->ShowModal();
  const std::vector<std::string> script = project::CustomSceneScript(Form2->SceneRows());
  AppendLines({script.begin() + 2, script.end()});
  Panel2->Hide();
}
