// The advanced-mode assistant: it claims a free script object of the chosen
// size on some output, names it, and writes one of five ready-made functions
// into that output's script memo; it lists the functions it finds in the memos
// by their header lines and removes them again.
#include "ostrel/window/advanced_mode.h"

#include <optional>
#include <string>
#include <vector>

#include "ostrel/main_window.h"
#include "ostrel/project/advanced_function_header.h"
#include "ostrel/project/advanced_function_scripts.h"
#include "ostrel/project/script_object_search.h"
#include "ostrel/window/advanced_mode_layout.h"
#include "ostrel/window/message_box.h"
#include "ostrel/window/panel_family.h"
#include "platform/win32/message_box_flags.h"

using project::kScriptClassCount;

namespace {

// Caption of every message box the assistant shows.
constexpr const char* kAssistantCaption = "Advanced Mode";
// One heading row plus 20 function rows. It matches the RowCount of 21 in the page layout, so
// functions from the 21st on appear only in ListBoxAM.
constexpr int kGridRows = 21;
// How many times SpeedButton1Click lets the window's queued messages run after ticking the claimed
// object, before it reads the tick back.
constexpr int kPendingMessageRounds = 4;

// The memo members of the output's script group, by script class.
constexpr int kClassMemos[kScriptClassCount] = {ScriptMember::BitMemo, ScriptMember::ByteMemo,
                                                ScriptMember::TwoBytesMemo};

// The name a script class suggests for its object.
constexpr const char* kClassObjectNames[kScriptClassCount] = {"BitScript", "ByteScript",
                                                              "2_Bytes_Script"};

// A wizard group's controls, in the order the function's script takes their texts.
struct WizardControls {
  // The first combo is the one Generate sets to index 0 when nothing is chosen. The texts of all
  // combos go to the script in this order, followed by the edits' texts.
  std::vector<const char*> outputCombos;
  std::vector<const char*> edits;
};

// By function number 1..5.
const WizardControls kWizardControls[project::kAdvancedFunctionCount] = {
    {{"ComboBox8"}, {"Edit1"}},
    {{"ComboBox9"}, {"Edit2"}},
    {{"ComboBox10"}, {"Edit3", "Edit4"}},
    {{"ComboBox11"}, {"Edit5", "Edit6"}},
    {{"ComboBox12", "ComboBox13", "ComboBox14"},
     {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"}},
};

// Hands the WindowPart the page's layout text; the object names in it are the ones Bind,
// WizardGroup and kWizardControls look up.
std::string Layout() { return AdvancedModeLayout(); }

// Maps the handler names written in the layout text to the form's methods; a name missing here
// would leave that event of the layout unbound.
const LayoutHandler<TForm1> kHandlers[] = {
    {"ComboAM_DPTChange", &TForm1::ComboAM_DPTChange},
    {"ComboAM_FunctionChange", &TForm1::ComboAM_FunctionChange},
    {"SpeedButton1Click", &TForm1::SpeedButton1Click},
    {"SpeedButton2Click", &TForm1::SpeedButton2Click},
    {"SpeedButton3Click", &TForm1::SpeedButton3Click},
    {"SpeedButton4Click", &TForm1::SpeedButton4Click},
    {"SpeedButton5Click", &TForm1::SpeedButton5Click},
    {"SpeedButton6Click", &TForm1::SpeedButton6Click},
    {"SpeedButton7Click", &TForm1::SpeedButton7Click},
    {"StringGrid1Click", &TForm1::StringGrid1Click},
};

// Each name must exist in AdvancedModeLayout's text, as RequireComponent is used for every
// control.
void Bind(TForm1& form) {
  AdvancedMode& mode = form.advancedMode;
  mode.GroupBox2 = form.RequireComponent<TGroupBox>("GroupBox2");
  mode.ComboAM_Function = form.RequireComponent<TComboBox>("ComboAM_Function");
  mode.ComboAM_DPT = form.RequireComponent<TComboBox>("ComboAM_DPT");
  mode.EditAM_OCName = form.RequireComponent<TEdit>("EditAM_OCName");
  mode.ListBoxAM = form.RequireComponent<TListBox>("ListBoxAM");
  mode.StringGrid1 = form.RequireComponent<TStringGrid>("StringGrid1");
}

// Runs after the page is laid out, so the list and grid show the functions already in the memos
// from the start.
void ListFunctions(TForm1& form) { form.advancedMode.RefreshAdvancedFunctions(); }

// Layout groups are numbered from 0, so a function index 0..4 works directly. For example,
// ComboAM_Function index 2 finds GroupAM_Wizard2, while index -1 (nothing chosen) names no group
// and gives null.
TControl* WizardGroup(const TForm1& form, int function) {
  return dynamic_cast<TControl*>(form.FindComponent("GroupAM_Wizard" + std::to_string(function)));
}

// scriptClass indexes kClassMemos and must lie in 0..2; the memo returned is the copy of that memo
// member in the given output's script group.
TMemo* ClassMemo(const TForm1& form, int output, int scriptClass) {
  return form.ChannelControls.Copy<TMemo>(PanelFamily::ScriptGroupControls,
                                          kClassMemos[scriptClass], output);
}

// May be null when the row has no check box; FindFreeScriptObject's callback turns that into
// nullopt.
TCheckBox* ScriptObjectCheck(const TForm1& form, const project::ScriptObjectRow& row) {
  return form.ChannelControls.RowCheck(row.family, row.index, row.row);
}

// The header of a memo that shows an assistant's script, else nothing.
std::optional<project::AdvancedFunctionHeader> ListedHeader(const TMemo* memo) {
  // A missing or hidden memo is treated as holding no function.
  if (!memo || !memo->Visible()) return std::nullopt;
  return project::ParseAdvancedFunctionHeader(memo->Lines().ToVector());
}

// The script's lines after the memo's, taken in one change.
void AppendLines(TMemo& memo, const std::vector<std::string>& lines) {
  memo.Lines().BeginUpdate();
  for (const std::string& line : lines) memo.Lines().Add(line);
  memo.Lines().EndUpdate();
}

}  // namespace

const WindowPart AdvancedMode::kPart{.parent = "TabAdvancedMode",
                                     .layout = &Layout,
                                     .handlers = kHandlers,
                                     .bind = &Bind,
                                     .layOut = &ListFunctions};

// Hands project::FindScriptObject two callbacks: one gives each output's type from the
// working-mode page, the other gives a row's tick, or nothing when the row has no check box.
// SpeedButton1Click passes wanted = false. On a match, AssistantTarget is overwritten; on no match
// it keeps its old controls.
bool AdvancedMode::FindFreeScriptObject(int scriptClass, bool wanted) {
  const auto match = project::FindScriptObject(
      scriptClass, wanted, [this](int output) { return form_.workingMode.GetOutputType(output); },
      [this](const project::ScriptObjectRow& row) -> std::optional<bool> {
        const TCheckBox* check = ScriptObjectCheck(form_, row);
        if (!check) return std::nullopt;
        return check->Checked();
      });
  if (!match) return false;
  // The match's memo for this script class plus the object row's check box and name edit; Generate
  // writes into the memo, SpeedButton1Click uses the other two.
  AssistantTarget = {
      ClassMemo(form_, match->output, scriptClass), ScriptObjectCheck(form_, match->row),
      form_.ChannelControls.RowEdit(match->row.family, match->row.index, match->row.row)};
  return true;
}

void AdvancedMode::RefreshAdvancedFunctions() {
  ListBoxAM->Clear();
  // Rows are blanked up to the current RowCount before it is reset, so no text survives past a
  // grid size change.
  for (int row = 1; row < StringGrid1->RowCount(); ++row)
    for (int col = 0; col < StringGrid1->ColCount(); ++col) StringGrid1->SetCells(col, row, "");
  StringGrid1->SetRowCount(kGridRows);
  StringGrid1->SetFixedRows(1);
  const char* const headings[] = {"Object Name", "Function", "Output/Group Addr.", "Parameter"};
  // Four headings for the four columns the layout gives the grid.
  for (int col = 0; col < 4; ++col) StringGrid1->SetCells(col, 0, headings[col]);

  // Counts every function found, listed or not. Because the list and the grid are filled in the
  // same order, list entry i is grid row i + 1, which StringGrid1Click relies on.
  int row = 1;
  for (int output = 0; output < project::kScriptOutputs; ++output)
    for (int scriptClass = 0; scriptClass < kScriptClassCount; ++scriptClass) {
      const auto header = ListedHeader(ClassMemo(form_, output, scriptClass));
      if (!header) continue;
      ListBoxAM->Items().Add(project::FormatAdvancedFunctionLine(*header));
      // Past the grid's last row a function is only in the list.
      if (row < kGridRows) {
        StringGrid1->SetCells(0, row, header->objectName);
        StringGrid1->SetCells(1, row, header->function);
        StringGrid1->SetCells(2, row, header->output);
        StringGrid1->SetCells(3, row, header->parameter);
      }
      ++row;
    }
}

void TForm1::ComboAM_DPTChange(TObject*) { advancedMode.ComboAM_DPTChange(); }

void AdvancedMode::ComboAM_DPTChange() {
  // ComboAM_DPT's items are ordered like the script classes (DPT 1.xx, 5.xx, 7.xx), so the item
  // index is the class; -1 means nothing is chosen.
  const int scriptClass = ComboAM_DPT->ItemIndex();
  if (scriptClass < 0 || scriptClass >= kScriptClassCount) return;
  EditAM_OCName->SetText(kClassObjectNames[scriptClass]);
}

void TForm1::ComboAM_FunctionChange(TObject*) {}

void TForm1::SpeedButton1Click(TObject*) { advancedMode.SpeedButton1Click(); }

void AdvancedMode::SpeedButton1Click() {
  // The wizard is shown before the search so it can be hidden again on either failure below.
  TControl* wizard = WizardGroup(form_, ComboAM_Function->ItemIndex());
  if (!wizard) return;
  wizard->SetVisible(true);
  // The DPT choice's index serves as the script class, and false asks for an object whose check
  // box is not ticked.
  if (!FindFreeScriptObject(ComboAM_DPT->ItemIndex(), false)) {
    WindowMessageBox("No Slots Free for this DPT Type", kAssistantCaption, MB_OK);
    wizard->SetVisible(false);
    return;
  }
  // Ticking runs the object row's own handling, which may refuse the object.
  AssistantTarget.check->SetChecked(true);
  // The name edit gets the text as typed. EditAM_OCName is then rewritten by SanitizeIdentifier,
  // and Generate later reads that sanitized text as the object name.
  if (AssistantTarget.name) AssistantTarget.name->SetText(EditAM_OCName->Text());
  // Empties the claimed memo, so Generate's appended lines become its whole script.
  if (AssistantTarget.memo) AssistantTarget.memo->Lines().Clear();
  EditAM_OCName->SetText(project::SanitizeIdentifier(EditAM_OCName->Text()));
  for (int round = 0; round < kPendingMessageRounds; ++round) Application->ProcessMessages();
  // Still ticked after the queued handling means the object row kept the claim.
  if (AssistantTarget.check->Checked()) {
    // The wizard is open: nothing else may change or save the window until it writes.
    GroupBox2->SetEnabled(false);
    form_.saveAndCloseButtons.Apply->SetEnabled(false);
    return;
  }
  // The row's own handling unticked the object again.
  WindowMessageBox("No Slots Free for more advanced functions of this type", kAssistantCaption,
                   MB_OK);
  wizard->SetVisible(false);
}

// Generate buttons 3..7 map to functions 1..5 in ComboAM_Function's order.
void TForm1::SpeedButton3Click(TObject*) { advancedMode.Generate(1); }
void TForm1::SpeedButton4Click(TObject*) { advancedMode.Generate(2); }
void TForm1::SpeedButton5Click(TObject*) { advancedMode.Generate(3); }
void TForm1::SpeedButton6Click(TObject*) { advancedMode.Generate(4); }
void TForm1::SpeedButton7Click(TObject*) { advancedMode.Generate(5); }

void AdvancedMode::Generate(int number) {
  // number must be 1..5; for example, 5 takes ComboBox12..14 and Edit7..Edit12.
  const WizardControls& controls = kWizardControls[number - 1];
  // With no output chosen the function drives the first one.
  TComboBox* firstOutput = form_.RequireComponent<TComboBox>(controls.outputCombos.front());
  if (firstOutput->ItemIndex() < 0) firstOutput->SetItemIndex(0);
  project::AdvancedFunctionTexts texts;
  // Outputs first and then values, each in table order; function 3 gives one output text and two
  // values.
  for (const char* name : controls.outputCombos)
    texts.outputs.push_back(form_.RequireComponent<TComboBox>(name)->Text());
  for (const char* name : controls.edits)
    texts.values.push_back(form_.RequireComponent<TEdit>(name)->Text());
  texts.objectName = EditAM_OCName->Text();

  // Appends to the memo SpeedButton1Click emptied; with no claimed memo nothing is written, but
  // the wizard still closes.
  if (TMemo* memo = AssistantTarget.memo)
    AppendLines(*memo, project::AdvancedFunctionScript(number, texts));
  // Wizard groups count from 0, so Generate(3) hides GroupAM_Wizard2.
  if (TControl* group = WizardGroup(form_, number - 1)) group->SetVisible(false);
  // Undoes the locks SpeedButton1Click set when it opened the wizard.
  GroupBox2->SetEnabled(true);
  form_.saveAndCloseButtons.Apply->SetEnabled(true);
  RefreshAdvancedFunctions();
}

void TForm1::StringGrid1Click(TObject*) { advancedMode.StringGrid1Click(); }

// A grid row without an entry selects nothing in the list.
void AdvancedMode::StringGrid1Click() {
  // Row 0 is the heading row, so grid row 3 selects list entry 2; the heading row and rows past
  // the list's count clear the selection.
  const int entry = StringGrid1->Row() - 1;
  ListBoxAM->SetItemIndex(entry >= 0 && entry < ListBoxAM->Count() ? entry : -1);
}

void TForm1::SpeedButton2Click(TObject*) { advancedMode.SpeedButton2Click(); }

void AdvancedMode::SpeedButton2Click() {
  // The user selects in the grid, so the list's selection is first brought in line with it.
  StringGrid1Click();
  const int selected = ListBoxAM->ItemIndex();
  if (selected < 0) return;
  // The key is the formatted header line, compared against every memo's header formatted the same
  // way.
  const std::string key = ListBoxAM->Items()[selected];
  // Every memo with this line goes, not only the first.
  for (int output = 0; output < project::kScriptOutputs; ++output)
    for (int scriptClass = 0; scriptClass < kScriptClassCount; ++scriptClass) {
      TMemo* memo = ClassMemo(form_, output, scriptClass);
      const auto header = ListedHeader(memo);
      if (!header || project::FormatAdvancedFunctionLine(*header) != key) continue;
      memo->Lines().Clear();
      // The object row is looked up from the output's current type. When there is none, the memo
      // is still cleared but no check box is unticked.
      const auto row =
          project::ScriptObjectRowOf(form_.workingMode.GetOutputType(output), output, scriptClass);
      if (!row) continue;
      if (TCheckBox* check = ScriptObjectCheck(form_, *row)) check->SetChecked(false);
    }
  // Rebuilds the list and grid, so the removed entries disappear and the remaining rows close up.
  RefreshAdvancedFunctions();
}
