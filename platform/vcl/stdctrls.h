// Labels, edits, memos, buttons, check boxes, radio buttons, group boxes and panels.
#pragma once

#include <memory>

#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum class TBorderStyle { bsNone, bsSingle };

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);
  // Makes the widgets of `count` of these while the loop waits (Application->Prepared()).
  static void PrepareWidgets(int count);
  bool TextIs(std::string_view text) const override { return KeptText() == text; }

  // Fits the label to its caption whenever the caption or font changes.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool WordWrap() const;
  void SetWordWrap(bool wrap);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

 protected:
  String GetWindowText() const override;
  void SetWindowText(const String& s) override;
  void ApplyColor() override;
  void ApplyFont() override;

 private:
  void FitToText();

  bool autoSize_ = true;
  bool transparent_ = false;
  TAlignment alignment_ = TAlignment::taLeftJustify;
};

// A label with a window of its own: stacked with the windowed controls.
class TStaticText : public TWinControl {
 public:
  explicit TStaticText(TComponent* AOwner);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

 protected:
  String GetWindowText() const override;
  void SetWindowText(const String& s) override;

 private:
  TAlignment alignment_ = TAlignment::taLeftJustify;
};

// What edits and memos share.
class TCustomEdit : public TWinControl {
 public:
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);

  // Fires on every change of the text: typed by the user, or set from code to a
  // different value.
  TNotifyEvent OnChange;

 protected:
  TCustomEdit(TComponent* AOwner, QWidget* widget);
};

// The edit keeps its text itself. The widget takes a text set from code at once
// while it shows, else when it next shows: a load sets the names of hundreds of
// rows on pages nobody looks at, and Qt lays out every text it is given.
class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* AOwner);
  ~TEdit() override;
  // Makes the widgets of `count` of these while the loop waits (Application->Prepared()).
  static void PrepareWidgets(int count);
  bool TextIs(std::string_view text) const override { return KeptText() == text; }

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);

 protected:
  void SetWindowText(const String& s) override;

 private:
  void ShowText();
  void ApplyLengthLimit(size_t textLength);

  int maxLength_ = 0;
  bool textShown_ = true;  // the widget shows the kept text
};

class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;
  // Makes the widgets of `count` of these while the loop waits (Application->Prepared()).
  static void PrepareWidgets(int count);

  TStrings& Lines() { return *lines_; }
  const TStrings& Lines() const { return *lines_; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle style);
  // With WantTabs the Tab key types a tab character instead of moving the focus.
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool want);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);

 protected:
  // Lines are joined with CR LF, as on Windows.
  String GetWindowText() const override;
  void SetWindowText(const String& s) override;

 private:
  std::unique_ptr<TStrings> lines_;
  bool wordWrap_ = true;
  bool settingText_ = false;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
  bool wantTabs_ = false;
  TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
};

// Push buttons, check boxes and radio buttons: a caption on a button widget.
class TButtonControl : public TWinControl {
 public:
  bool TextIs(std::string_view text) const override;

 protected:
  TButtonControl(TComponent* AOwner, QWidget* widget);
  String GetWindowText() const override;
  void SetWindowText(const String& s) override;
  bool IsChecked() const;
  void SetCheckedQuietly(bool checked);
};

class TButton : public TButtonControl {
 public:
  explicit TButton(TComponent* AOwner);

  // A button with a modal result closes its modal form with that result.
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // The default button of its window: the Enter key presses it.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  void Click() override;

 private:
  int modalResult_ = mrNone;
  bool default_ = false;
  bool enterKeysMade_ = false;
};

class TCheckBox : public TButtonControl {
 public:
  explicit TCheckBox(TComponent* AOwner);
  // Makes the widgets of `count` of these while the loop waits (Application->Prepared()).
  static void PrepareWidgets(int count);

  bool Checked() const { return IsChecked(); }
  // A change fires OnClick at once, nested in the caller; the same value fires nothing.
  void SetChecked(bool checked);
};

class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* AOwner);

  bool Checked() const { return IsChecked(); }
  // Checking fires OnClick and clears the radio buttons of the same parent; clearing
  // fires nothing, and all buttons of a parent may be off.
  void SetChecked(bool checked);
  // The user's click (library internal).
  void UserChecked();

 private:
  void ClearSiblings();
};

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* AOwner);
  // Makes the widgets of `count` of these while the loop waits (Application->Prepared()).
  static void PrepareWidgets(int count);
  bool TextIs(std::string_view text) const override;

 protected:
  String GetWindowText() const override;
  void SetWindowText(const String& s) override;
};

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* AOwner);

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut bevel);

 protected:
  void SetWindowText(const String& s) override;

 private:
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
};
