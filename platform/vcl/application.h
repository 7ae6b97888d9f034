// TApplication: the message loop, the main form, message boxes and the exception box.
#pragma once

#include <memory>
#include <vector>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/form.h"
#include "platform/vcl/prepared_widgets.h"

class QApplication;
class QEvent;
class QObject;
class HeldInput;

class TApplication : public TComponent {
 public:
  // Creates the Qt application when none exists yet; sets the global Application.
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  void Initialize() {}
  String Title() const { return title_; }
  void SetTitle(const String& title);
  // The first form made with CreateForm.
  TForm* MainForm() const { return mainForm_; }
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool show) { showMainForm_ = show; }
  // Called by a form that goes away.
  void FormDestroying(TForm* form) {
    if (mainForm_ == form) mainForm_ = nullptr;
  }

  // Makes a form owned by the application, then fires its OnCreate.
  template <class F>
  void CreateForm(F*& reference) {
    reference = new F(this);
    FormCreated(reference);
  }

  // Shows the main form and handles messages until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles the pending messages once; with holdUserInput, mouse and key input stays
  // queued, for code that builds the window while it pumps. Held input is handled by
  // the first turn of the loop without the hold.
  void ProcessMessages(bool holdUserInput = false);

  int MessageBox(const String& text, const String& caption, unsigned flags = MB_OK);
  // Widgets made while the loop waits, for the controls the program creates next.
  PreparedWidgets& Prepared() { return prepared_; }
  // The exception box: what a handler threw out of a user's action.
  void ShowException(const std::exception& e);
  void HandleException(const std::exception& e) { ShowException(e); }

 private:
  void FormCreated(TForm* form);
  void ReleaseHeldInput();

  int argcStorage_;
  std::unique_ptr<QApplication> ownedApp_;
  std::unique_ptr<HeldInput> heldInput_;
  // After Qt's application, so its widgets go before it.
  PreparedWidgets prepared_;
  String title_;
  TForm* mainForm_ = nullptr;
  bool showMainForm_ = true;
  bool terminated_ = false;
};

extern TApplication* Application;

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crHourGlass = -11;

// The screen: the cursor shown over every window of the program.
class TScreen {
 public:
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

 private:
  TCursor cursor_ = crDefault;
  bool overridden_ = false;
};

extern TScreen* Screen;
