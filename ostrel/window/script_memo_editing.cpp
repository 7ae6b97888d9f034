// The script memos of the Scripts page: a click or a double click hands the
// memo's text to the script editor, which gives it back only when it was saved;
// leaving a memo sets back its size and colour.
#include "ostrel/main_window.h"
#include "ostrel/window/script_editor.h"

namespace {

constexpr TColor kMoneyGreen = static_cast<TColor>(0xC0DCC0);  // marks the memo being edited
constexpr int kScriptMemoHeight = 89;
constexpr int kScriptGroupHeight = 473;

}  // namespace

void TForm1::MemoScriptBit1Enter(TObject* Sender) {
  auto* memo = dynamic_cast<TMemo*>(Sender);
  // A double click reaches here twice; the editor already shown takes it.
  if (!memo || !VEdicion || VEdicion->Visible()) return;
  memo->SetColor(kMoneyGreen);
  VEdicion->MemoEdicion->SetText(memo->Text());
  VEdicion->SetTag(0);
  VEdicion->ShowModal();
  if (VEdicion->Tag() == 1) memo->SetText(VEdicion->MemoEdicion->Text());
}

void TForm1::MemoScriptBit1Exit(TObject* Sender) {
  auto* memo = dynamic_cast<TMemo*>(Sender);
  if (!memo) return;
  memo->SetHeight(kScriptMemoHeight);
  if (TWinControl* group = memo->Parent()) group->SetHeight(kScriptGroupHeight);
  outputScriptMemos.ScriptsLayout();
  // The standard window colour, which the Debug page's dump memo keeps.
  memo->SetColor(clWindow);
}
