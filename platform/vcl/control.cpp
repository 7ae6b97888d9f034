// Parent, geometry, visibility, hints, font, colour and stacking of every control.
#include "platform/vcl/control.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/qt_bridge.h"

namespace {

QHash<const QWidget*, TControl*>& Registry() {
  static QHash<const QWidget*, TControl*> registry;
  return registry;
}

// Turns mouse releases and double clicks on a widget into OnClick and OnDblClick.
class MouseForwarder : public QObject {
 public:
  MouseForwarder(QWidget* owner, QObject* parent) : QObject(parent), owner_(owner) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Every event of the widget passes here: the others leave at once.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease) return false;
    TControl* control = TControl::FromWidget(owner_);
    if (!control) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    if (type == QEvent::MouseButtonDblClick) {
      afterDoubleClick_ = true;
      control->FireUserEvent(control->OnDblClick);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* w = static_cast<QWidget*>(watched);
      bool inside = w->rect().contains(mouse->position().toPoint());
      if (inside && !afterDoubleClick_) control->FireUserEvent(control->OnClick);
      afterDoubleClick_ = false;
    }
    return false;
  }

 private:
  QWidget* owner_;
  bool afterDoubleClick_ = false;
};

}  // namespace

QColor ToQColor(TColor color) {
  if (color & 0x80000000u) {
    QPalette p = QApplication::palette();
    switch (color) {
      case clWindow:
        return p.color(QPalette::Base);
      case clWindowText:
        return p.color(QPalette::Text);
      case clHighlight:
        return p.color(QPalette::Highlight);
      case clInfoBk:
        return p.color(QPalette::ToolTipBase);
      default:
        return p.color(QPalette::Window);
    }
  }
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

TControl::TControl(TComponent* AOwner, QWidget* widget) : TComponent(AOwner), widget_(widget) {
  Registry().insert(widget_, this);
  widget_->hide();
  font_.SetOnChange([this] {
    parentFont_ = false;
    FontChanged();
  });
}

TControl::~TControl() {
  Registry().remove(widget_);
  QObject::disconnect(widget_, nullptr, nullptr, nullptr);
  if (parent_) {
    if (TForm* form = ParentForm()) form->ControlDestroying(this);
    parent_->RemoveControl(this);
  }
  delete widget_;
}

TControl* TControl::FromWidget(const QWidget* widget) { return Registry().value(widget, nullptr); }

void TControl::FireUserEvent(const TNotifyEvent& event) {
  // Widgets going away emit signals; no handler runs for a dying window.
  for (const TControl* c = this; c; c = c->parent_)
    if (c->Destroying()) return;
  if (!event) return;
  TNotifyEvent handler = event;  // the handler may re-bind the event it runs from
  UserAction([&] { handler(this); });
}

void TControl::UserAction(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    if (Application) Application->HandleException(e);
  }
}

void TControl::Click() {
  if (TNotifyEvent handler = OnClick) handler(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw Exception("A control cannot be its own parent");
  QRect geometry = widget_->geometry();
  if (parent_) {
    if (TForm* form = ParentForm()) form->ControlDestroying(this);
    parent_->RemoveControl(this);
  }
  parent_ = parent;
  widget_->setParent(parent_ ? parent_->ClientWidget() : nullptr);
  widget_->setGeometry(geometry);
  if (parent_) {
    parent_->InsertControl(this);
    if (parentFont_) InheritFont();
  }
  ApplyVisibility();
  UpdateHintTree();
}

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

int TControl::Left() const { return widget_->geometry().x(); }
int TControl::Top() const { return widget_->geometry().y(); }
int TControl::Width() const { return widget_->geometry().width(); }
int TControl::Height() const { return widget_->geometry().height(); }

TRect TControl::BoundsRect() const {
  const QRect g = widget_->geometry();
  return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

void TControl::SetBounds(int left, int top, int width, int height) {
  const QRect bounds(left, top, std::max(width, 0), std::max(height, 0));
  if (bounds != widget_->geometry()) NoteChange();
  widget_->setGeometry(bounds);
}

void TControl::SetVisible(bool visible) {
  if (visible != visible_) NoteChange();
  visible_ = visible;
  ApplyVisibility();
}

void TControl::ApplyVisibility() {
  // Without a parent a widget would become a window of its own.
  widget_->setVisible(visible_ && parent_ != nullptr);
}

// Qt's own answer: shown with every parent, and on the active page of a page control.
bool TControl::Showing() const { return widget_->isVisible(); }

void TControl::SetEnabled(bool enabled) {
  if (enabled != enabled_) NoteChange();
  enabled_ = enabled;
  widget_->setEnabled(enabled);
}

void TControl::SetHint(const String& hint) {
  if (hint != hint_) NoteChange();
  hint_ = hint;
  UpdateHint();
}

bool TControl::ShowHint() const {
  if (parentShowHint_) return parent_ ? parent_->ShowHint() : false;
  return showHint_;
}

void TControl::SetShowHint(bool show) {
  // The same switch again changes no tip below it; the walk would visit every control.
  if (!parentShowHint_ && showHint_ == show) return;
  showHint_ = show;
  parentShowHint_ = false;
  UpdateHintTree();
}

void TControl::SetParentShowHint(bool follow) {
  if (!follow) showHint_ = ShowHint();
  parentShowHint_ = follow;
  UpdateHintTree();
}

void TControl::UpdateHint() {
  const QString tip = ShowHint() ? ToQString(hint_) : QString();
  // Qt tells the widget of every new tip, even of the same one.
  if (tip != widget_->toolTip()) widget_->setToolTip(tip);
}

void TControl::UpdateHintTree() {
  UpdateHint();
  if (auto* win = dynamic_cast<TWinControl*>(this))
    for (TControl* child : win->controls_) child->UpdateHintTree();
}

void TControl::FontChanged() {
  ApplyFont();
  if (auto* win = dynamic_cast<TWinControl*>(this))
    for (TControl* child : win->controls_)
      if (child->parentFont_) child->InheritFont();
}

void TControl::InheritFont() {
  font_.SetOnChange(nullptr);
  font_.Assign(parent_->font_);
  font_.SetOnChange([this] {
    parentFont_ = false;
    FontChanged();
  });
  FontChanged();
}

void TControl::ApplyFont() {
  QFont f(ToQString(font_.Name()));
  if (font_.PixelSized())
    f.setPixelSize(-font_.Height());
  else
    f.setPointSize(font_.Size());
  f.setBold(font_.HasStyle(TFontStyle::fsBold));
  f.setItalic(font_.HasStyle(TFontStyle::fsItalic));
  f.setUnderline(font_.HasStyle(TFontStyle::fsUnderline));
  f.setStrikeOut(font_.HasStyle(TFontStyle::fsStrikeOut));
  // Setting a font costs a round of events over the widget and its parts: skip it
  // when the widget already shows that font and Qt keeps it for the right reason
  // (inherited from the parent, or set as its own).
  if (f != widget_->font() || !(parentFont_ || widget_->testAttribute(Qt::WA_SetFont)))
    widget_->setFont(f);
  if (font_.Color() != clWindowText) {
    QPalette p = widget_->palette();
    QColor c = ToQColor(font_.Color());
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(role, c);
    widget_->setPalette(p);
  }
}

void TControl::SetColor(TColor color) {
  if (color != color_) NoteChange();
  color_ = color;
  ApplyColor();
}

void TControl::ApplyColor() {
  QPalette p = widget_->palette();
  const QPalette::ColorRole role = textAreaColor_ ? QPalette::Base : QPalette::Window;
  // A text area in the system's window colour keeps following the system palette.
  if (textAreaColor_ && color_ == clWindow && !widget_->testAttribute(Qt::WA_SetPalette)) return;
  p.setColor(role, ToQColor(color_));
  widget_->setPalette(p);
  if (!textAreaColor_) widget_->setAutoFillBackground(color_ != clBtnFace);
}

void TControl::BringToFront() {
  if (parent_) parent_->Restack(this, true);
}

void TControl::SendToBack() {
  if (parent_) parent_->Restack(this, false);
}

void TControl::Repaint() { widget_->repaint(); }
void TControl::Invalidate() { widget_->update(); }

void TControl::ForwardMouseClicks(QWidget* source) {
  source->installEventFilter(new MouseForwarder(widget_, source));
}

TWinControl::TWinControl(TComponent* AOwner, QWidget* widget) : TControl(AOwner, widget) {}

TWinControl::~TWinControl() {
  MarkDestroying();
  // The derived part is gone: no signal may reach its handlers while children go.
  QObject::disconnect(Widget(), nullptr, nullptr, nullptr);
  DestroyChildren();
}

void TWinControl::DestroyChildren() {
  while (!controls_.empty()) delete controls_.back();
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount())
    throw Exception("Control index out of bounds (" + std::to_string(index) + ")");
  return controls_[static_cast<size_t>(index)];
}

QWidget* TWinControl::ClientWidget() const { return Widget(); }

bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::SetFocus() {
  if (!Showing() || !Widget()->isEnabled())
    throw Exception("Cannot focus a disabled or invisible window");
  Widget()->setFocus(Qt::OtherFocusReason);
  if (TForm* form = ParentForm()) form->FocusMovedTo(this);
}

bool TWinControl::Focused() const {
  TForm* form = ParentForm();
  return form && form->ActiveControl() == this;
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  Restack(control, true);
}

void TWinControl::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

// controls_ runs bottom to top: the graphic tier first, then the windowed tier. Each
// move is mirrored with one Qt stacking call.
void TWinControl::Restack(TControl* control, bool toFront) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  auto firstWindowed =
      std::find_if(controls_.begin(), controls_.end(), [](TControl* c) { return !c->IsGraphic(); });
  std::vector<TControl*>::iterator at;
  if (control->IsGraphic())
    at = toFront ? firstWindowed : controls_.begin();
  else
    at = toFront ? controls_.end() : firstWindowed;
  at = controls_.insert(at, control);
  auto above = std::next(at);
  if (above == controls_.end())
    control->Widget()->raise();
  else
    control->Widget()->stackUnder((*above)->Widget());
}
