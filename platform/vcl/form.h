// TForm: a top-level window with caption, modality, close handling and the form-local
// focus bookkeeping behind OnEnter/OnExit.
#pragma once

#include <functional>

#include "platform/vcl/control.h"

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poScreenCenter };
// The title bar's buttons; an empty set leaves the window without a close box.
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = unsigned;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  // Runs a nested loop until ModalResult is set or the form is closed; then
  // OnCloseQuery and OnClose decide, and may keep the form open. Modal forms may open
  // further modal forms.
  int ShowModal();
  bool Modal() const { return modal_; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // Asks OnCloseQuery, runs OnClose; closing the main form ends the application. A
  // modal form takes the result mrCancel, and its loop asks the handlers.
  void Close();
  // Deletes the form once control is back in the message loop.
  void Release();

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  // With AlphaBlend the window is drawn with AlphaBlendValue (0 clear .. 255 opaque)
  // where the window system can draw that, and opaque elsewhere.
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool blend);
  int AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(int value);
  // poScreenCenter centres the window on the screen each time it is shown.
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  bool Active() const;
  TWinControl* ActiveControl() const { return activeControl_; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Fired by TApplication::CreateForm once the form is fully constructed.
  void DoCreate();

  // Library internals: the focus moved to `control` inside this form (fires the
  // OnExit/OnEnter chain); a control is going away.
  void FocusMovedTo(TWinControl* control);
  void ControlDestroying(TControl* control);
  void WindowEvent(int qtEventType);

  // Tests replace the nested loop of ShowModal with a runner that acts as the user.
  using ModalRunner = std::function<void(TForm&)>;
  static void SetModalRunner(ModalRunner runner);

 protected:
  String GetWindowText() const override;
  void SetWindowText(const String& s) override;
  void ApplyVisibility() override;

 private:
  void ApplyWindowFlags();
  void ApplyOpacity();
  void PlaceOnScreen();
  // OnCloseQuery, then OnClose; caNone when the form stays open.
  TCloseAction AskToClose();
  static bool Terminated();

  int modalResult_ = mrNone;
  bool modal_ = false;
  bool closing_ = false;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TFormStyle formStyle_ = TFormStyle::fsNormal;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  bool alphaBlend_ = false;
  int alphaBlendValue_ = 255;
  TPosition position_ = TPosition::poDesigned;
  TWinControl* activeControl_ = nullptr;
};
