// Top-level windows: showing, modality, closing, and focus events within the form.
#include "platform/vcl/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/qt_bridge.h"
#include "platform/vcl/window_system.h"

namespace {

TForm::ModalRunner& Runner() {
  static TForm::ModalRunner runner;
  return runner;
}

class FormWidget : public QWidget {
 public:
  FormWidget() : QWidget(nullptr, Qt::Window) {}

 protected:
  bool event(QEvent* e) override {
    if (auto* form = dynamic_cast<TForm*>(TControl::FromWidget(this))) {
      if (e->type() == QEvent::Close) {
        // The window's close button: the form decides, and hides itself if it agrees.
        // A user's action: what its handlers throw goes to the exception box.
        e->ignore();
        TControl::UserAction([form] { form->Close(); });
        return true;
      }
      // The window system's own show and hide (minimizing, restoring) leave the form
      // as it was: only Show and Hide from the program raise OnShow and OnHide.
      bool minimizeOrRestore =
          e->spontaneous() && (e->type() == QEvent::Show || e->type() == QEvent::Hide);
      if (!minimizeOrRestore) form->WindowEvent(e->type());
    }
    return QWidget::event(e);
  }
};

}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, new FormWidget) {
  TControl::SetVisible(false);
  SetParentShowHint(false);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  MarkDestroying();
  if (Application) Application->FormDestroying(this);
  DestroyChildren();
}

void TForm::SetModalRunner(ModalRunner runner) { Runner() = std::move(runner); }

void TForm::ApplyVisibility() {
  if (Parent()) {
    TWinControl::ApplyVisibility();
    return;
  }
  if (Visible() && !Widget()->isVisible()) {
    PlaceOnScreen();
    if (alphaBlend_) ApplyOpacity();
  }
  Widget()->setVisible(Visible());
}

void TForm::PlaceOnScreen() {
  if (position_ != TPosition::poScreenCenter) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  SetBounds(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2,
            Width(), Height());
}

String TForm::GetWindowText() const { return FromQString(Widget()->windowTitle()); }
void TForm::SetWindowText(const String& s) { Widget()->setWindowTitle(ToQString(s)); }

void TForm::WindowEvent(int type) {
  switch (type) {
    case QEvent::Show:
      FireUserEvent(OnShow);
      break;
    case QEvent::Hide:
      FireUserEvent(OnHide);
      break;
    case QEvent::WindowActivate:
      FireUserEvent(OnActivate);
      break;
    case QEvent::WindowDeactivate:
      FireUserEvent(OnDeactivate);
      break;
    default:
      break;
  }
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

bool TForm::Active() const { return Widget()->isActiveWindow(); }

int TForm::ShowModal() {
  // The window must be shown as modal from the start: Qt cannot turn a window on the
  // screen modal.
  if (modal_ || Visible()) throw Exception("Cannot make a visible window modal");
  modalResult_ = mrNone;
  modal_ = true;
  Widget()->setWindowModality(Qt::ApplicationModal);
  Show();
  Widget()->activateWindow();
  TCloseAction action = TCloseAction::caHide;
  for (;;) {
    if (Runner()) {
      Runner()(*this);
    } else {
      while (modalResult_ == mrNone && !Terminated())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (Terminated() || modalResult_ == mrNone) break;
    // A modal result closes the form as Close would: the handlers may keep it open.
    action = AskToClose();
    if (action != TCloseAction::caNone) break;
    modalResult_ = mrNone;
  }
  Hide();
  Widget()->setWindowModality(Qt::NonModal);
  modal_ = false;
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  if (action == TCloseAction::caFree) Release();
  return modalResult_;
}

bool TForm::Terminated() { return Application && Application->Terminated(); }

TCloseAction TForm::AskToClose() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  TCloseAction action = canClose ? TCloseAction::caHide : TCloseAction::caNone;
  if (canClose && OnClose) OnClose(this, action);
  return action;
}

void TForm::Close() {
  // A modal form closes when its loop sees the result, which asks the handlers.
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (closing_) return;
  closing_ = true;
  TCloseAction action;
  try {
    action = AskToClose();
  } catch (...) {
    closing_ = false;  // a handler that failed once must not lock the form open
    throw;
  }
  closing_ = false;
  if (action == TCloseAction::caNone) return;
  if (Application && Application->MainForm() == this) {
    Hide();
    Application->Terminate();
  } else if (action == TCloseAction::caFree) {
    Release();
  } else {
    Hide();
  }
}

void TForm::Release() {
  Hide();
  QTimer::singleShot(0, Widget(), [this] { delete this; });
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  ApplyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle style) {
  formStyle_ = style;
  ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  borderIcons_ = icons;
  ApplyWindowFlags();
}

void TForm::SetAlphaBlend(bool blend) {
  alphaBlend_ = blend;
  ApplyOpacity();
}

void TForm::SetAlphaBlendValue(int value) {
  alphaBlendValue_ = value < 0 ? 0 : (value > 255 ? 255 : value);
  ApplyOpacity();
}

// Asked again at every show: a compositing manager may have started or stopped.
void TForm::ApplyOpacity() {
  const bool translucent = alphaBlend_ && alphaBlendValue_ < 255 && WindowSystemDrawsTranslucency();
  Widget()->setWindowOpacity(translucent ? alphaBlendValue_ / 255.0 : 1.0);
}

void TForm::ApplyWindowFlags() {
  Qt::WindowFlags flags = Qt::Window;
  switch (borderStyle_) {
    case TFormBorderStyle::bsNone:
      flags |= Qt::FramelessWindowHint;
      break;
    case TFormBorderStyle::bsDialog:
      flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
      break;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
      flags = Qt::Tool;
      break;
    case TFormBorderStyle::bsSingle:
      flags |= Qt::MSWindowsFixedSizeDialogHint;
      break;
    case TFormBorderStyle::bsSizeable:
      break;
  }
  if (formStyle_ == TFormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  // Without the system menu there is no close box: the window offers only its title.
  if (!(borderIcons_ & biSystemMenu) && borderStyle_ != TFormBorderStyle::bsNone)
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  bool shown = Widget()->isVisible();
  Widget()->setWindowFlags(flags);
  if (shown) Widget()->show();
}

// Exits run from the control that had the focus up to (not including) the first
// ancestor that also holds the new one; enters run from there down to the new control.
void TForm::FocusMovedTo(TWinControl* control) {
  if (control == this) control = nullptr;
  if (control == activeControl_) return;
  TWinControl* old = activeControl_;
  activeControl_ = control;
  std::vector<TWinControl*> exits;
  for (TWinControl* c = old; c && c != this && !(control && c->ContainsControl(control));
       c = c->Parent())
    exits.push_back(c);
  std::vector<TWinControl*> enters;
  for (TWinControl* c = control; c && c != this && !(old && c->ContainsControl(old));
       c = c->Parent())
    enters.insert(enters.begin(), c);
  for (TWinControl* c : exits) c->FireUserEvent(c->OnExit);
  for (TWinControl* c : enters) c->FireUserEvent(c->OnEnter);
}

void TForm::ControlDestroying(TControl* control) {
  // Called from destructors: compare addresses only.
  for (TControl* c = activeControl_; c; c = c->Parent())
    if (c == control) activeControl_ = nullptr;
}
