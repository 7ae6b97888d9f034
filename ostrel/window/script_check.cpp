// The script check on the Debug page and TForm1 as the compiler's host: the
// script, compiler-log and error memos, the check members and "Convert>>".
#include "ostrel/window/script_check.h"

#include "ostrel/Compiler/CompilerDriver.h"
#include "ostrel/main_window.h"
#include "ostrel/window/message_box.h"
#include "platform/win32/message_box_flags.h"

namespace {

// The memos and button lie at fixed places on the Debug page. Only MemoScriptTemp is editable; the
// log and error memos are filled through the host methods below.
std::string Layout() {
  return R"(object LabelScriptTemp: TLabel
  Left = 392
  Top = 6
  Caption = 'Script'
end
object MemoScriptTemp: TMemo
  Left = 392
  Top = 22
  Width = 280
  Height = 200
  ScrollBars = ssBoth
  Color = clWhite
  Font.Name = 'DejaVu Sans Mono'
end
object Button4: TButton
  Left = 684
  Top = 106
  Width = 90
  Height = 28
  Caption = 'Convert>>'
  OnClick = Button4Click
end
object LabelInterpretado: TLabel
  Left = 786
  Top = 6
  Caption = 'Compiler log'
end
object MemoInterpretado: TMemo
  Left = 786
  Top = 22
  Width = 396
  Height = 200
  ReadOnly = True
  ScrollBars = ssBoth
  Color = clWhite
  Font.Name = 'DejaVu Sans Mono'
end
object LabelErrorList: TLabel
  Left = 392
  Top = 232
  Caption = 'Errors'
end
object MemoErrorList: TMemo
  Left = 392
  Top = 248
  Width = 560
  Height = 214
  ReadOnly = True
  ScrollBars = ssVertical
  Color = clWhite
end
)";
}

const LayoutHandler<TForm1> kHandlers[] = {
    {"Button4Click", &TForm1::Button4Click},
};

// Each name must match an object name in Layout, since RequireComponent looks the control up by
// that name.
void Bind(TForm1& form) {
  ScriptCheck& check = form.scriptCheck;
  check.MemoScriptTemp = form.RequireComponent<TMemo>("MemoScriptTemp");
  check.MemoErrorList = form.RequireComponent<TMemo>("MemoErrorList");
  check.MemoInterpretado = form.RequireComponent<TMemo>("MemoInterpretado");
  check.Button4 = form.RequireComponent<TButton>("Button4");
}

}  // namespace

const WindowPart ScriptCheck::kPart{
    .parent = "Debug", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};

// Compiles whatever MemoScriptTemp holds at the time, hand edits included.
void TForm1::Button4Click(TObject*) { compiler::CheckScriptTemp(scriptCheck); }

void TForm1::CheckScript(const std::vector<std::string>& lines) { scriptCheck.CheckScript(lines); }

void ScriptCheck::CheckScript(const std::vector<std::string>& lines) {
  TStrings& memo = MemoScriptTemp->Lines();
  memo.Clear();
  for (const std::string& line : lines) memo.Add(line);
  // An empty `lines` leaves the script memo cleared and compiles nothing, so the log and error
  // memos keep their earlier contents.
  if (memo.Count() >= 1) compiler::CheckScriptTemp(*this);
}

// The overrides below are how the compiler reads and writes the window: the script memo's text,
// the error and log memos line by line, and a message box.
std::string ScriptCheck::ScriptTempText() const { return MemoScriptTemp->Text(); }

void ScriptCheck::SetScriptTempText(const std::string& text) { MemoScriptTemp->SetText(text); }

void ScriptCheck::ClearErrorList() { MemoErrorList->Lines().Clear(); }

void ScriptCheck::AddErrorLine(const std::string& line) { MemoErrorList->Lines().Add(line); }

void ScriptCheck::ClearInterpretado() { MemoInterpretado->Lines().Clear(); }

void ScriptCheck::AddInterpretadoLine(const std::string& line) {
  MemoInterpretado->Lines().Add(line);
}

void ScriptCheck::ShowMessageBox(const std::string& text, const std::string& caption) {
  WindowMessageBox(text, caption, MB_OK);
}

// The mode flag and the check's name and result live in the form's data and state, so they are
// shared with the rest of the window rather than kept here.
bool ScriptCheck::DwMode() const { return form_.Data().dwMode; }

std::string ScriptCheck::ScriptCheckName() const { return form_.State().ScriptCheckName; }

void ScriptCheck::SetScriptCheckResult(const std::string& result) {
  form_.State().ScriptCheckResult = result;
}
