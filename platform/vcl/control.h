// TControl and TWinControl: parent, geometry, own visibility and enabled flags, hints,
// font, colour, stacking, and the form-local focus events.
#pragma once

#include <memory>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/font.h"

class QWidget;
class TWinControl;
class TForm;

class TControl : public TComponent {
 public:
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Re-parenting keeps the geometry and the own Visible flag; the control goes on top
  // of its tier in the new parent.
  virtual void SetParent(TWinControl* parent);
  // The form that holds this control (the control itself when it is a form).
  TForm* ParentForm() const;

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  virtual void SetBounds(int left, int top, int width, int height);
  // Place and size at once, read from the widget once.
  TRect BoundsRect() const;
  void SetBoundsRect(const TRect& r) {
    SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }

  // The control's own flag; whether it shows also depends on its parents and, on a
  // page control, on the active page (Showing).
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  // Caption and Text are the same window text, as in the Windows class library.
  String Caption() const { return GetWindowText(); }
  void SetCaption(const String& s) { SetText(s); }
  String Text() const { return GetWindowText(); }
  void SetText(const String& s) {
    const bool same = TextIs(s);
    SetWindowText(s);
    if (!same) NoteChange();
  }
  // Whether Text() is `text`, without copying the text out of the widget.
  virtual bool TextIs(std::string_view text) const { return GetWindowText() == text; }

  const String& Hint() const { return hint_; }
  void SetHint(const String& hint);
  // With ParentShowHint the control follows its parent (up to the form's switch).
  bool ShowHint() const;
  void SetShowHint(bool show);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool follow);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_.Assign(font); }
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // Graphic controls (labels, images, shapes, speed buttons) always lie beneath the
  // windowed siblings; these move a control within its tier.
  void BringToFront();
  void SendToBack();
  virtual bool IsGraphic() const { return false; }

  void Repaint();
  void Refresh() { Repaint(); }
  void Invalidate();

  // Grows with every change of what the control shows: its text, items, selection
  // or tick, its own Visible and Enabled flags, its place, hint and colour, made by
  // code or by the user. Code that keeps a control's state need not look at the
  // control again while the count stays.
  std::uint64_t Changes() const { return changes_; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;

  // For the platform layer and the test helpers only.
  QWidget* Widget() const { return widget_; }
  static TControl* FromWidget(const QWidget* widget);
  // Runs a handler for a user's action: an exception goes to the exception box.
  void FireUserEvent(const TNotifyEvent& event);
  static void UserAction(const std::function<void()>& action);
  virtual void Click();

 protected:
  TControl(TComponent* AOwner, QWidget* widget);
  virtual String GetWindowText() const { return windowText_; }
  virtual void SetWindowText(const String& s) { windowText_ = s; }
  // The text as the control keeps it itself, for controls whose widget holds none.
  const String& KeptText() const { return windowText_; }
  // For the setters and the widgets' change signals of the classes.
  void NoteChange() { ++changes_; }
  virtual void ApplyColor();
  virtual void ApplyFont();
  // Edits, memos and lists colour their text area rather than their frame.
  void SetTextAreaColor() { textAreaColor_ = true; }
  virtual void ApplyVisibility();
  void UpdateHint();
  void UpdateHintTree();
  void FontChanged();
  void InheritFont();
  // Sends mouse clicks and double clicks on `source` (the widget or its viewport) to
  // OnClick / OnDblClick.
  void ForwardMouseClicks(QWidget* source);

 private:
  friend class TWinControl;

  QWidget* widget_;
  TWinControl* parent_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  String windowText_;
  String hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TFont font_;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  bool textAreaColor_ = false;
  std::uint64_t changes_ = 0;
};

class TWinControl : public TControl {
 public:
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  // Bottom to top.
  TControl* Controls(int index) const;

  // Throws when the control is hidden or disabled, as the user could not focus it.
  void SetFocus();
  bool Focused() const;
  bool ContainsControl(const TControl* control) const;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // The widget that holds the children (a page's area, the form's client area).
  virtual QWidget* ClientWidget() const;

 protected:
  TWinControl(TComponent* AOwner, QWidget* widget);
  void DestroyChildren();

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void Restack(TControl* control, bool toFront);

  std::vector<TControl*> controls_;
};

// A control drawn on its parent: always beneath the windowed siblings.
class TGraphicControl : public TControl {
 public:
  bool IsGraphic() const override { return true; }

 protected:
  using TControl::TControl;
};
