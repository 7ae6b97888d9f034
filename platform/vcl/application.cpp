// The application object over QApplication.
#include "platform/vcl/application.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <utility>

#include "platform/vcl/qt_bridge.h"

TApplication* Application = nullptr;

namespace {
TScreen theScreen;
}  // namespace
TScreen* Screen = &theScreen;

void TScreen::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  if (overridden_) QApplication::restoreOverrideCursor();
  cursor_ = cursor;
  overridden_ = cursor == crHourGlass || cursor == crArrow;
  if (overridden_)
    QApplication::setOverrideCursor(cursor == crHourGlass ? Qt::WaitCursor : Qt::ArrowCursor);
}

namespace {

// Focus moves become OnExit/OnEnter inside the form that holds the new focus; the
// form that lost it keeps its active control, so opening a modal window fires nothing.
// The search stops at the focused widget's own window: a message box or file dialog
// owned by a form is another window, not a control of that form.
void TrackFocus(QWidget* now) {
  TControl* control = nullptr;
  for (QWidget* w = now; w && !control; w = w->isWindow() ? nullptr : w->parentWidget())
    control = TControl::FromWidget(w);
  auto* win = dynamic_cast<TWinControl*>(control);
  if (!win) return;
  TForm* form = win->ParentForm();
  if (form && !form->Destroying() && !win->Destroying()) form->FocusMovedTo(win);
}

}  // namespace

// Keeps the mouse and key input that reaches a widget while the loop turns with the
// hold (also input handed straight to a widget, which Qt's own exclusion misses),
// and hands it on in order once the hold is over.
class HeldInput : public QObject {
 public:
  int holds = 0;

  bool eventFilter(QObject* target, QEvent* event) override {
    if (holds == 0 || !event->spontaneous() || !target->isWidgetType() || !IsInput(event))
      return false;
    held_.emplace_back(target, std::unique_ptr<QEvent>(event->clone()));
    return true;
  }

  void Release() {
    auto held = std::exchange(held_, {});
    for (auto& [target, event] : held)
      if (target) QCoreApplication::sendEvent(target, event.get());
  }

  bool Pending() const { return !held_.empty(); }

 private:
  static bool IsInput(const QEvent* event) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
        return true;
      default:
        return false;
    }
  }

  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr), argcStorage_(argc) {
  if (!QApplication::instance()) ownedApp_ = std::make_unique<QApplication>(argcStorage_, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(qApp, &QApplication::focusChanged, qApp,
                   [](QWidget*, QWidget* now) { TrackFocus(now); });
  heldInput_ = std::make_unique<HeldInput>();
  qApp->installEventFilter(heldInput_.get());
  Application = this;
}

TApplication::~TApplication() {
  MarkDestroying();
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  if (qApp) qApp->removeEventFilter(heldInput_.get());
  if (Application == this) Application = nullptr;
}

void TApplication::SetTitle(const String& title) {
  title_ = title;
  QApplication::setApplicationDisplayName(ToQString(title));
}

void TApplication::FormCreated(TForm* form) {
  if (!mainForm_) mainForm_ = form;
  form->DoCreate();
}

void TApplication::Run() {
  if (mainForm_ && showMainForm_) mainForm_->Show();
  while (!terminated_) {
    ReleaseHeldInput();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void TApplication::Terminate() {
  terminated_ = true;
  QCoreApplication::postEvent(qApp, new QEvent(QEvent::User));  // wakes the loop
}

void TApplication::ProcessMessages(bool holdUserInput) {
  if (!holdUserInput) {
    ReleaseHeldInput();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  ++heldInput_->holds;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  --heldInput_->holds;
  // Wakes a waiting loop, so held input does not wait for the next message.
  if (heldInput_->holds == 0 && heldInput_->Pending())
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::User));
}

void TApplication::ReleaseHeldInput() {
  if (heldInput_->holds == 0) heldInput_->Release();
}

int TApplication::MessageBox(const String& text, const String& caption, unsigned flags) {
  return Dialogs().MessageBox(text, caption, flags);
}

void TApplication::ShowException(const std::exception& e) {
  String message = e.what();
  if (!message.empty() && message.back() != '.') message += '.';
  Dialogs().MessageBox(message, title_, MB_OK | MB_ICONSTOP);
}
