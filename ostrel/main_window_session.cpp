// What the load, the Save and the project operations do to TForm1's controls:
// the log, caption, cursor, progress bar, channel combos and model selection.
#include <algorithm>

#include "ostrel/main_window.h"
#include "ostrel/session/model_table.h"

namespace {

constexpr int kFullProgress = 100;
// The bar climbs 10, 20, ..., 100. A step taken at exactly 100 first resets it to 0, so the next
// position shown is 10 again.
constexpr int kProgressStep = 10;
// This must match the Width written for each combo in the stored layout.
constexpr int kChannelComboWidth = 73;
// These offsets are counted from the window's right edge, so Save and Cancel keep their place when
// AdjustWindowWidth resizes the window.
constexpr int kApplyFromRight = 192;
constexpr int kCancelFromRight = 101;

}  // namespace

void TForm1::AppendLog(std::string_view line) { Memo1->Lines().Add(String(line)); }

void TForm1::ClearLog() { Memo1->Lines().Clear(); }

std::string TForm1::Caption() const { return TForm::Caption(); }

void TForm1::SetCaption(std::string_view caption) { TForm::SetCaption(String(caption)); }

void TForm1::SetBusyCursor(bool busy) { Screen->SetCursor(busy ? crHourGlass : crDefault); }

void TForm1::Repaint() { TForm::Repaint(); }

void TForm1::PumpMessages() { Application->ProcessMessages(); }

void TForm1::StepProgress() {
  if (!ProgressBar1->Visible()) ProgressBar1->SetVisible(true);
  if (ProgressBar1->Position() == kFullProgress) ProgressBar1->SetPosition(0);
  ProgressBar1->SetPosition(ProgressBar1->Position() + kProgressStep);
  ProgressBar1->Repaint();
  // Pumping messages here lets the bar repaint and the window respond while a long load or save
  // keeps calling this.
  Application->ProcessMessages();
}

void TForm1::SetProgressPosition(int position) { ProgressBar1->SetPosition(position); }

// The item index must be set before LayoutChannelCombos, because that method reads ModelCombo's
// current index.
void TForm1::ShowModelSelection(int modelIndex) {
  ModelCombo->SetItemIndex(modelIndex);
  ModelCombo->SetVisible(true);
  Label48->SetVisible(true);
  LayoutChannelCombos();
}

// Item 0 is '<NA>' in every channel list. The message pump after each combo keeps the window
// responsive during the 32 updates.
void TForm1::ResetChannelCombos() {
  for (int n = 1; n <= kChannelComboCount; ++n) {
    ChannelCombo(n)->SetItemIndex(0);
    Application->ProcessMessages();
  }
}

// The global qualifier selects the free function of the same name rather than this member, which
// would call itself.
void TForm1::LoadModelCounts() { ::LoadModelCounts(ModelCombo->ItemIndex(), state_.counts); }

void TForm1::LayoutChannelCombos() {
  const std::vector<int> shown = ShownChannelCombos(ModelCombo->ItemIndex());
  for (int n = 1; n <= kChannelComboCount; ++n) {
    TComboBox* combo = ChannelCombo(n);
    // A combo is visible only if its number appears in the model's list of shown combos; every
    // other combo is hidden.
    combo->SetVisible(std::find(shown.begin(), shown.end(), n) != shown.end());
    combo->SetWidth(kChannelComboWidth);
  }
}

void TForm1::EnableHints() {
  SetShowHint(true);
  SetEnabled(true);
}

void TForm1::HideProgressBar() { ProgressBar1->SetVisible(false); }

void TForm1::SetPageControlEnabled(bool enabled) { PageControl->SetEnabled(enabled); }

void TForm1::AdjustWindowWidth() {
  const int width = WindowWidthForModel(ModelCombo->ItemIndex());
  SetWidth(width);
  Apply->SetLeft(width - kApplyFromRight);
  Cancel->SetLeft(width - kCancelFromRight);
}

void TForm1::SetApplyEnabled(bool enabled) { Apply->SetEnabled(enabled); }

void TForm1::SetCancelEnabled(bool enabled) { Cancel->SetEnabled(enabled); }

int TForm1::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return Application->MessageBox(text, caption, flags);
}

// The per-output script memos come with the channel panels; until those are
// built no output shows a script.
ScriptMemo* TForm1::VisibleScriptMemo(int, ScriptMemoKind) { return nullptr; }

// The memo is cleared first, so its lines end up exactly those given.
void TForm1::SetScriptTempLines(const std::vector<std::string>& lines) {
  TStrings& memo = MemoScriptTemp->Lines();
  memo.Clear();
  for (const std::string& line : lines) memo.Add(line);
}

int TForm1::ScriptTempLineCount() const { return MemoScriptTemp->Lines().Count(); }
