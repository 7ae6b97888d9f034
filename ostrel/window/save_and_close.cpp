// Save, Cancel and the close: the two buttons at the window's bottom right and
// the form's close handlers, over the Save and close sequences.
#include "ostrel/window/save_and_close.h"

#include <string>

#include "ostrel/main_window.h"
#include "ostrel/session/close_sequence.h"
#include "ostrel/session/save_sequence.h"
#include "ostrel/window/message_box.h"

namespace {

std::string Layout() {
  return R"(object Apply: TButton
  Left = 1032
  Top = 668
  Width = 85
  Height = 28
  Caption = 'Save'
  OnClick = ApplyClick
end
object Cancel: TButton
  Left = 1123
  Top = 668
  Width = 85
  Height = 28
  Caption = 'Cancel'
  OnClick = CancelClick
end
)";
}

const LayoutHandler<TForm1> kHandlers[] = {
    {"ApplyClick", &TForm1::ApplyClick},
    {"CancelClick", &TForm1::CancelClick},
    {"FormCloseQuery", &TForm1::FormCloseQuery},
    {"FormClose", &TForm1::FormClose},
};

void Bind(TForm1& form) {
  form.saveAndCloseButtons.Apply = form.RequireComponent<TButton>("Apply");
  form.saveAndCloseButtons.Cancel = form.RequireComponent<TButton>("Cancel");
}

}  // namespace

const WindowPart SaveAndCloseButtons::kPart{
    .parent = "Form1", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};

// The scene script is brought up to date before the Save checks the scripts,
// so that edits made without leaving the General page are saved too.
void TForm1::ApplyClick(TObject*) {
  sceneEditor.UpdateSceneScript();
  session::SaveAndClose(session_);
}

// Cancel closes without sending anything but the end of the exchange; a running
// update check stops first.
void TForm1::CancelClick(TObject*) {
  updateCheck.AbortUpdate();
  Close();
}

void TForm1::FormCloseQuery(TObject*, bool& CanClose) { CanClose = session::MayCloseNow(session_); }

void TForm1::FormClose(TObject*, TCloseAction&) { session::EndExchange(session_); }

void TForm1::SetApplyEnabled(bool enabled) { saveAndCloseButtons.Apply->SetEnabled(enabled); }

void TForm1::SetCancelEnabled(bool enabled) { saveAndCloseButtons.Cancel->SetEnabled(enabled); }

int TForm1::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return WindowMessageBox(text, caption, flags);
}

void TForm1::CloseWindow() { Close(); }
