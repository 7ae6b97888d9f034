// Labels, edits, memos, buttons, check and radio boxes, group boxes and panels.
#include "platform/vcl/stdctrls.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/prepared_widgets.h"
#include "platform/vcl/qt_bridge.h"

namespace {

Qt::Alignment QtAlignment(TAlignment a) {
  switch (a) {
    case TAlignment::taCenter:
      return Qt::AlignHCenter | Qt::AlignTop;
    case TAlignment::taRightJustify:
      return Qt::AlignRight | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}

// The width in which Qt lays out a label's text for its size hint.
constexpr int kUnboundedLabelWidth = 2000;

String Replace(String s, const String& from, const String& to) {
  for (size_t at = s.find(from); at != String::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Radio buttons whose exclusion the library does itself; a click never unchecks.
class RadioWidget : public QRadioButton {
 public:
  RadioWidget() { setAutoExclusive(false); }

 protected:
  void nextCheckState() override {
    if (isChecked()) return;
    setChecked(true);
    if (auto* radio = dynamic_cast<TRadioButton*>(TControl::FromWidget(this))) radio->UserChecked();
  }
};

// A panel draws its caption in the middle, as the Windows class library does.
class PanelWidget : public QFrame {
 public:
  QString caption;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    if (caption.isEmpty()) return;
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, caption);
  }
};

// The size Qt's hint gives a plain label without frame, margins or indent, from one
// text layout where the hint lays the text out three times; nothing for any other label.
std::optional<QSize> OneLayoutSize(const QLabel& label) {
  if (label.textFormat() != Qt::PlainText || label.frameWidth() != 0 || label.margin() != 0 ||
      label.indent() > 0 || !label.contentsMargins().isNull() || !label.minimumSize().isNull())
    return std::nullopt;
  const QString text = label.text();
  // No caption: one empty line, nothing to lay out.
  if (text.isEmpty()) return QSize(0, label.fontMetrics().height());
  const Qt::Alignment align = QStyle::visualAlignment(
      text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, label.alignment());
  const int flags = static_cast<int>(align & ~(Qt::AlignVCenter | Qt::AlignHCenter));
  return label.fontMetrics()
      .boundingRect(0, 0, kUnboundedLabelWidth, kUnboundedLabelWidth, flags, text)
      .size();
}

}  // namespace

// --- TLabel ---------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner)
    : TGraphicControl(AOwner, TakePreparedWidget(&MakeWidget<QLabel>)) {
  auto* label = static_cast<QLabel*>(Widget());
  label->setAlignment(QtAlignment(alignment_));
  label->setTextFormat(Qt::PlainText);
  // A text label from the start: its empty caption is measured like any other, one
  // line high, without first polishing the label as Qt's hint would.
  label->setText(QStringLiteral(" "));
  label->setText(QString());
  // Not transparent: the label paints its background, in its parent's colour until it has its own.
  label->setAutoFillBackground(true);
  ForwardMouseClicks(label);
  FitToText();
}

// The caption keeps its own line breaks; the label shows CR LF and lone CRs as breaks.
void TLabel::PrepareWidgets(int count) {
  Application->Prepared().Prepare(&MakeWidget<QLabel>, count);
}

String TLabel::GetWindowText() const { return TGraphicControl::GetWindowText(); }

void TLabel::SetWindowText(const String& s) {
  TGraphicControl::SetWindowText(s);
  static_cast<QLabel*>(Widget())->setText(ToQString(Replace(Replace(s, "\r\n", "\n"), "\r", "\n")));
  FitToText();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitToText();
}

void TLabel::FitToText() {
  if (!autoSize_) return;
  auto* label = static_cast<QLabel*>(Widget());
  if (label->wordWrap()) {
    SetHeight(label->heightForWidth(Width()));
    return;
  }
  const std::optional<QSize> measured = OneLayoutSize(*label);
  const QSize size = measured ? *measured : label->sizeHint();
  SetBounds(Left(), Top(), size.width(), size.height());
}

bool TLabel::WordWrap() const { return static_cast<QLabel*>(Widget())->wordWrap(); }

void TLabel::SetWordWrap(bool wrap) {
  static_cast<QLabel*>(Widget())->setWordWrap(wrap);
  FitToText();
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  static_cast<QLabel*>(Widget())->setAlignment(QtAlignment(alignment));
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Widget()->setAutoFillBackground(!transparent);
}

// Any colour, the button face too, hides what lies under a label that is not transparent.
void TLabel::ApplyColor() {
  TControl::ApplyColor();
  Widget()->setAutoFillBackground(!transparent_);
}

void TLabel::ApplyFont() {
  const QFont before = Widget()->font();
  TControl::ApplyFont();
  if (Widget()->font() != before) FitToText();
}

// --- TStaticText ----------------------------------------------------------------

TStaticText::TStaticText(TComponent* AOwner) : TWinControl(AOwner, new QLabel) {
  static_cast<QLabel*>(Widget())->setTextFormat(Qt::PlainText);
  ForwardMouseClicks(Widget());
}

String TStaticText::GetWindowText() const {
  return FromQString(static_cast<QLabel*>(Widget())->text());
}
void TStaticText::SetWindowText(const String& s) {
  static_cast<QLabel*>(Widget())->setText(ToQString(s));
}

void TStaticText::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  static_cast<QLabel*>(Widget())->setAlignment(QtAlignment(alignment));
}

// --- TCustomEdit, TEdit ----------------------------------------------------------

namespace {

// Tells its edit when it is about to show.
class EditWidget : public QLineEdit {
 public:
  std::function<void()> showing;

 protected:
  void showEvent(QShowEvent* e) override {
    if (showing) showing();
    QLineEdit::showEvent(e);
  }
};

QWidget* MakeEditWidget() { return new EditWidget; }

}  // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner, QWidget* widget) : TWinControl(AOwner, widget) {
  SetTextAreaColor();
  SetColor(clWindow);
}

bool TCustomEdit::ReadOnly() const { return Widget()->property("readOnly").toBool(); }
void TCustomEdit::SetReadOnly(bool readOnly) { Widget()->setProperty("readOnly", readOnly); }

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner, TakePreparedWidget(&MakeEditWidget)) {
  auto* edit = static_cast<EditWidget*>(Widget());
  edit->showing = [this] { ShowText(); };
  QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
    TCustomEdit::SetWindowText(FromQString(text));
    NoteChange();
    FireUserEvent(OnChange);
  });
  // Any other change of the widget's own text, while it shows the edit's.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) {
    if (textShown_) TCustomEdit::SetWindowText(FromQString(text));
  });
  ForwardMouseClicks(edit);
  // A new edit's size, as the Windows class library gives it.
  SetBounds(0, 0, 121, 21);
}

TEdit::~TEdit() { static_cast<EditWidget*>(Widget())->showing = nullptr; }

void TEdit::PrepareWidgets(int count) { Application->Prepared().Prepare(&MakeEditWidget, count); }

void TEdit::SetWindowText(const String& s) {
  if (s == KeptText()) return;
  TCustomEdit::SetWindowText(s);
  textShown_ = false;
  if (Widget()->isVisible()) ShowText();
  if (TNotifyEvent handler = OnChange) handler(this);
}

void TEdit::ShowText() {
  if (textShown_) return;
  auto* edit = static_cast<QLineEdit*>(Widget());
  ApplyLengthLimit(KeptText().size());
  const QString text = ToQString(KeptText());
  if (edit->text() != text) edit->setText(text);
  // Text set by code shows from its start, as on Windows; Qt would show its end.
  edit->setCursorPosition(0);
  textShown_ = true;
}

void TEdit::SetMaxLength(int length) {
  maxLength_ = length;
  ApplyLengthLimit(KeptText().size());
}

// MaxLength holds against typing only: text from code keeps every character, as on
// Windows, and typing cannot lengthen such a text.
void TEdit::ApplyLengthLimit(size_t textLength) {
  const int limit = std::max(maxLength_ > 0 ? maxLength_ : 32767, static_cast<int>(textLength));
  auto* edit = static_cast<QLineEdit*>(Widget());
  // Qt lays its whole text out again for every limit it is given, even the same one.
  if (edit->maxLength() != limit) edit->setMaxLength(limit);
}

// --- TMemo ----------------------------------------------------------------------

namespace {

// The memo's text with line breaks as '\n'; unlike Qt's plain text it keeps a
// no-break space, a character of the code page like any other.
QString MemoText(const QPlainTextEdit& edit) {
  QString text = edit.document()->toRawText();
  for (QChar& c : text)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
  return text;
}

// A memo's lines live in the widget; every change rewrites the memo's text, so it
// fires OnChange like any other change from code.
class MemoLines : public TStrings {
 public:
  explicit MemoLines(TMemo& memo) : memo_(memo) {}

  int Count() const override { return static_cast<int>(Lines().size()); }
  String Get(int index) const override {
    CheckIndex(index, Count());
    return Lines()[static_cast<size_t>(index)];
  }
  void Put(int index, const String& s) override {
    auto lines = Lines();
    CheckIndex(index, static_cast<int>(lines.size()));
    lines[static_cast<size_t>(index)] = s;
    Store(lines);
  }
  void Insert(int index, const String& s) override {
    auto lines = Lines();
    CheckIndex(index, static_cast<int>(lines.size()) + 1);
    lines.insert(lines.begin() + index, s);
    Store(lines);
  }
  void Delete(int index) override {
    auto lines = Lines();
    CheckIndex(index, static_cast<int>(lines.size()));
    lines.erase(lines.begin() + index);
    Store(lines);
  }
  void Clear() override { Store({}); }

 protected:
  // The end of a batch: the memo takes the lines once, and only if they changed.
  void Changed() override {
    if (!hasPending_) return;
    hasPending_ = false;
    memo_.SetText(pending_);
  }

 private:
  // Inside a batch the lines changed so far are pending; before the first change the
  // memo's own text (maybe typed or set since the last batch) is the truth.
  std::vector<String> Lines() const { return SplitLines(hasPending_ ? pending_ : memo_.Text()); }
  // A break ends the text's last line, so a last line that is empty needs one
  // of its own to be read back as a line.
  void Store(const std::vector<String>& lines) {
    pending_.clear();
    for (size_t i = 0; i < lines.size(); ++i) pending_ += (i ? "\r\n" : "") + lines[i];
    if (!lines.empty() && lines.back().empty()) pending_ += "\r\n";
    hasPending_ = true;
    if (!Updating()) Changed();
  }

  TMemo& memo_;
  String pending_;
  bool hasPending_ = false;
};

}  // namespace

TMemo::TMemo(TComponent* AOwner)
    : TCustomEdit(AOwner, TakePreparedWidget(&MakeWidget<QPlainTextEdit>)),
      lines_(std::make_unique<MemoLines>(*this)) {
  auto* edit = static_cast<QPlainTextEdit*>(Widget());
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] {
    NoteChange();
    if (!settingText_) FireUserEvent(OnChange);
  });
  ForwardMouseClicks(edit->viewport());
  SetScrollBars(TScrollStyle::ssNone);
  SetWantTabs(false);
}

TMemo::~TMemo() = default;

void TMemo::PrepareWidgets(int count) {
  Application->Prepared().Prepare(&MakeWidget<QPlainTextEdit>, count);
}

String TMemo::GetWindowText() const {
  return Replace(FromQString(MemoText(*static_cast<QPlainTextEdit*>(Widget()))), "\n", "\r\n");
}

void TMemo::SetWindowText(const String& s) {
  String plain = Replace(Replace(s, "\r\n", "\n"), "\r", "\n");
  auto* edit = static_cast<QPlainTextEdit*>(Widget());
  const QString next = ToQString(plain);
  const QString shown = MemoText(*edit);
  if (next == shown) return;
  settingText_ = true;
  if (!shown.isEmpty() && next.startsWith(shown)) {
    // Lines added at the end (a log) are laid out alone, not the whole text again.
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    end.insertText(next.sliced(shown.size()));
    edit->document()->clearUndoRedoStacks();
  } else {
    edit->setPlainText(next);
  }
  settingText_ = false;
  if (TNotifyEvent handler = OnChange) handler(this);
}

void TMemo::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  static_cast<QPlainTextEdit*>(Widget())->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth
                                                               : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle style) {
  scrollBars_ = style;
  auto* edit = static_cast<QPlainTextEdit*>(Widget());
  bool h = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  bool v = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  edit->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWantTabs(bool want) {
  wantTabs_ = want;
  static_cast<QPlainTextEdit*>(Widget())->setTabChangesFocus(!want);
}

void TMemo::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  static_cast<QPlainTextEdit*>(Widget())->setFrameShape(
      style == TBorderStyle::bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

// --- TButtonControl, TButton, TCheckBox --------------------------------------------

TButtonControl::TButtonControl(TComponent* AOwner, QWidget* widget) : TWinControl(AOwner, widget) {
  QObject::connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::toggled, widget,
                   [this] { NoteChange(); });
}

String TButtonControl::GetWindowText() const {
  return FromQString(static_cast<QAbstractButton*>(Widget())->text());
}
bool TButtonControl::TextIs(std::string_view text) const {
  return ShowsText(static_cast<QAbstractButton*>(Widget())->text(), text);
}
void TButtonControl::SetWindowText(const String& s) {
  static_cast<QAbstractButton*>(Widget())->setText(ToQString(s));
}
bool TButtonControl::IsChecked() const {
  return static_cast<QAbstractButton*>(Widget())->isChecked();
}
void TButtonControl::SetCheckedQuietly(bool checked) {
  static_cast<QAbstractButton*>(Widget())->setChecked(checked);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner, new QPushButton) {
  auto* button = static_cast<QPushButton*>(Widget());
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, button,
                   [this] { UserAction([this] { Click(); }); });
}

void TButton::SetDefault(bool isDefault) {
  auto* button = static_cast<QPushButton*>(Widget());
  button->setDefault(isDefault);
  if (isDefault && !default_ && !enterKeysMade_) {
    // Any window, not only a dialog: Enter and the keypad's Enter press the button
    // while its window is active.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      auto* shortcut = new QShortcut(QKeySequence(key), button);
      shortcut->setContext(Qt::WindowShortcut);
      QObject::connect(shortcut, &QShortcut::activated, button, [this] {
        if (default_ && Showing() && Enabled()) UserAction([this] { Click(); });
      });
    }
    enterKeysMade_ = true;
  }
  default_ = isDefault;
}

void TButton::Click() {
  if (modalResult_ != mrNone)
    if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
  TWinControl::Click();
}

TCheckBox::TCheckBox(TComponent* AOwner)
    : TButtonControl(AOwner, TakePreparedWidget(&MakeWidget<QCheckBox>)) {
  auto* box = static_cast<QCheckBox*>(Widget());
  QObject::connect(box, &QCheckBox::clicked, box, [this] { FireUserEvent(OnClick); });
}

void TCheckBox::PrepareWidgets(int count) {
  Application->Prepared().Prepare(&MakeWidget<QCheckBox>, count);
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == Checked()) return;
  SetCheckedQuietly(checked);
  Click();
}

// --- TRadioButton ---------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner, new RadioWidget) {}

void TRadioButton::SetChecked(bool checked) {
  if (checked == Checked()) return;
  SetCheckedQuietly(checked);
  if (!checked) return;
  ClearSiblings();
  Click();
}

void TRadioButton::UserChecked() {
  ClearSiblings();
  FireUserEvent(OnClick);
}

void TRadioButton::ClearSiblings() {
  if (!Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); other && other != this)
      other->SetCheckedQuietly(false);
}

// --- TGroupBox, TPanel ----------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner)
    : TWinControl(AOwner, TakePreparedWidget(&MakeWidget<QGroupBox>)) {
  ForwardMouseClicks(Widget());
}

void TGroupBox::PrepareWidgets(int count) {
  Application->Prepared().Prepare(&MakeWidget<QGroupBox>, count);
}

String TGroupBox::GetWindowText() const {
  return FromQString(static_cast<QGroupBox*>(Widget())->title());
}
bool TGroupBox::TextIs(std::string_view text) const {
  return ShowsText(static_cast<QGroupBox*>(Widget())->title(), text);
}
void TGroupBox::SetWindowText(const String& s) {
  static_cast<QGroupBox*>(Widget())->setTitle(ToQString(s));
}

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner, new PanelWidget) {
  SetBevelOuter(TBevelCut::bvRaised);
  ForwardMouseClicks(Widget());
}

void TPanel::SetWindowText(const String& s) {
  TWinControl::SetWindowText(s);
  static_cast<PanelWidget*>(Widget())->caption = ToQString(s);
  Widget()->update();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
  bevelOuter_ = bevel;
  auto* frame = static_cast<QFrame*>(Widget());
  frame->setFrameShape(bevel == TBevelCut::bvNone ? QFrame::NoFrame : QFrame::Panel);
  frame->setFrameShadow(bevel == TBevelCut::bvLowered ? QFrame::Sunken : QFrame::Raised);
}
