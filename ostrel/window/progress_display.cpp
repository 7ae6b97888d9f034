// What the window shows while a sequence runs: the caption, the cursor and the
// progress bar, with the message pump that keeps it painted.
#include "ostrel/window/progress_display.h"

#include <string>
#include <string_view>

#include "ostrel/main_window.h"
#include "ostrel/window/window_style.h"

namespace {

std::string Layout() {
  return R"(object ProgressBar1: TProgressBar
  Left = 8
  Top = 673
  Width = 300
  Height = 18
  Min = 0
  Max = {FullProgress}
  Visible = False
end
)";
}

void Bind(TForm1& form) {
  form.progressDisplay.ProgressBar1 = form.RequireComponent<TProgressBar>("ProgressBar1");
}

}  // namespace

const WindowPart ProgressDisplay::kPart{.parent = "Form1", .layout = &Layout, .bind = &Bind};

std::string TForm1::Caption() const { return TForm::Caption(); }

void TForm1::SetCaption(std::string_view caption) { TForm::SetCaption(String(caption)); }

void TForm1::SetBusyCursor(bool busy) { Screen->SetCursor(busy ? crHourGlass : crDefault); }

void TForm1::Repaint() { TForm::Repaint(); }

void TForm1::PumpMessages() { Application->ProcessMessages(); }

void TForm1::StepProgress() { progressDisplay.StepProgress(); }

void TForm1::CompleteProgress() { progressDisplay.CompleteProgress(); }

// The bar shows from the first step on and starts over once it is full.
void ProgressDisplay::StepProgress() {
  if (!ProgressBar1->Visible()) ProgressBar1->SetVisible(true);
  if (ProgressBar1->Position() == kFullProgress) ProgressBar1->SetPosition(0);
  ProgressBar1->SetPosition(ProgressBar1->Position() + kProgressStep);
  ProgressBar1->Repaint();
  Application->ProcessMessages();
}

void ProgressDisplay::CompleteProgress() { ProgressBar1->SetPosition(kFullProgress); }
