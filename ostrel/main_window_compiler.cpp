// TForm1 as the compiler's host: the Debug page's memos, the check members and
// the compile entry behind "Convert>>".
#include "ostrel/Compiler/CompilerDriver.h"
#include "ostrel/main_window.h"

// The handler hands the whole form to compiler::CheckScriptTemp, so the check works against this
// window's Debug memos and check members.
void TForm1::Button4Click(TObject*) { compiler::CheckScriptTemp(*this); }

// A compile started from code reuses the click handler with Button4 as sender, so it takes the
// same path as pressing "Convert>>".
void TForm1::CompileScriptTemp() { Button4Click(Button4); }

std::string TForm1::ScriptTempText() const { return MemoScriptTemp->Text(); }

void TForm1::SetScriptTempText(const std::string& text) { MemoScriptTemp->SetText(text); }

void TForm1::ClearErrorList() { MemoErrorList->Lines().Clear(); }

void TForm1::AddErrorLine(const std::string& line) { MemoErrorList->Lines().Add(line); }

void TForm1::ClearInterpretado() { MemoInterpretado->Lines().Clear(); }

void TForm1::AddInterpretadoLine(const std::string& line) { MemoInterpretado->Lines().Add(line); }

void TForm1::ShowMessageBox(const std::string& text, const std::string& caption) {
  Application->MessageBox(text, caption, MB_OK);
}

// Unlike the check name and result, which live in state_, the mode flag is read from data_.
bool TForm1::DwMode() const { return data_->dwMode; }

std::string TForm1::ScriptCheckName() const { return state_.ScriptCheckName; }

void TForm1::SetScriptCheckResult(const std::string& result) { state_.ScriptCheckResult = result; }
