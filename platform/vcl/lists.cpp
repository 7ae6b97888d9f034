// Combo boxes, list boxes and the file list box over QComboBox and QListWidget.
#include "platform/vcl/lists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/vcl/application.h"
#include "platform/vcl/prepared_widgets.h"
#include "platform/vcl/qt_bridge.h"

// Narrower than 60 % a name is hard to read; it is cut there instead.
constexpr int kNarrowestStretch = 60;

QRect NameRoom(const QComboBox& box, const QStyleOptionComboBox& option) {
  const QStyle* style = box.style();
  const QRect field =
      style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
  const QRect arrow =
      style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
  // From a pixel inside the frame up to the arrow, the room the name can take.
  QRect room = field;
  room.setLeft(field.left() - 1);
  room.setRight(std::min(field.right() + 2, arrow.left() - 1));
  return room;
}

QFont FittingFont(const QFont& font, const QString& text, int width) {
  const int needed = QFontMetrics(font).horizontalAdvance(text);
  if (needed <= width || width <= 0) return font;
  QFont narrower = font;
  // The stretch shrinks the letters, not always the spaces between them: narrow until it fits.
  for (int stretch = std::max(kNarrowestStretch, 100 * width / needed);
       stretch >= kNarrowestStretch; stretch -= 4) {
    narrower.setStretch(stretch);
    if (QFontMetrics(narrower).horizontalAdvance(text) <= width) break;
  }
  return narrower;
}

namespace {

// A string list mirrored into a widget; the user cannot change the items, so the
// list is the truth and the widget follows it. Inside a batch the items appended at
// the end reach the widget in one go, at the batch's end or before anything else
// touches the widget.
class ItemStrings : public TStringList {
 public:
  struct Sink {
    std::function<void(int, const QStringList&)> insert;
    std::function<void(int, const String&)> put;
    std::function<void(int)> remove;
    std::function<void()> clear;
    std::function<void()> changed;  // after every change of the items
  };
  explicit ItemStrings(Sink sink) : sink_(std::move(sink)) {}

  void Put(int index, const String& s) override {
    Flush();
    TStringList::Put(index, s);
    sink_.put(index, s);
    sink_.changed();
  }
  void Insert(int index, const String& s) override {
    const bool appended = Updating() && index == Count();
    if (!appended) Flush();
    TStringList::Insert(index, s);
    if (appended)
      pending_ << ToQString(s);
    else
      sink_.insert(index, {ToQString(s)});
    sink_.changed();
  }
  void Delete(int index) override {
    Flush();
    TStringList::Delete(index);
    sink_.remove(index);
    sink_.changed();
  }
  void Clear() override {
    TStringList::Clear();
    pending_.clear();
    sink_.clear();
    sink_.changed();
  }

  void Flush() {
    if (pending_.isEmpty()) return;
    const QStringList items = std::exchange(pending_, {});
    sink_.insert(Count() - static_cast<int>(items.size()), items);
  }

 protected:
  void Changed() override { Flush(); }

 private:
  Sink sink_;
  QStringList pending_;
};

// The widget of a list holds every item, also inside a batch.
void FlushItems(const TStrings& items) {
  const_cast<ItemStrings&>(static_cast<const ItemStrings&>(items)).Flush();
}

// Tells the box when it is about to show. Qt builds the whole drop-down list on any
// font change; a box whose list was never made takes its font when the list opens.
class ComboWidget : public QComboBox {
 public:
  std::function<void()> showing;

  void showPopup() override {
    view()->window()->setFont(font());
    QComboBox::showPopup();
  }

 protected:
  void showEvent(QShowEvent* e) override {
    if (showing) showing();
    QComboBox::showEvent(e);
  }

  // A drop-down list as narrow as a channel's column shows its longer names narrower
  // rather than cut.
  void paintEvent(QPaintEvent* e) override {
    if (isEditable()) {
      QComboBox::paintEvent(e);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect room = NameRoom(*this, option);
    painter.setFont(FittingFont(font(), option.currentText, room.width()));
    painter.drawItemText(room, Qt::AlignLeft | Qt::AlignVCenter, option.palette, isEnabled(),
                         option.currentText, QPalette::ButtonText);
  }

  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange && !lineEdit() && !ListMade())
      QWidget::changeEvent(e);
    else
      QComboBox::changeEvent(e);
  }

 private:
  // The list's frame is the box's only direct child frame.
  bool ListMade() const { return findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly); }
};

QWidget* MakeComboWidget() { return new ComboWidget; }

QComboBox* Combo(const TControl* c) { return static_cast<QComboBox*>(c->Widget()); }

// Qt picks an item where Windows keeps none: for the first item put into an empty
// box and for the neighbour of a deleted selected item. An editable box keeps its text.
void SelectNone(QComboBox* combo, const QString& text) {
  combo->setCurrentIndex(-1);
  if (combo->isEditable()) combo->setEditText(text);
}
QListWidget* List(const TControl* c) { return static_cast<QListWidget*>(c->Widget()); }

}  // namespace

// --- TComboBox ------------------------------------------------------------------

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner, TakePreparedWidget(&MakeComboWidget)) {
  QComboBox* combo = Combo(this);
  static_cast<ComboWidget*>(combo)->showing = [this] { ApplyStyle(); };
  items_ = std::make_unique<ItemStrings>(ItemStrings::Sink{[combo](int i, const QStringList& s) {
                                                             QSignalBlocker block(combo);
                                                             QString text = combo->currentText();
                                                             bool none = combo->currentIndex() < 0;
                                                             combo->insertItems(i, s);
                                                             if (none) SelectNone(combo, text);
                                                           },
                                                           [combo](int i, const String& s) {
                                                             QSignalBlocker block(combo);
                                                             combo->setItemText(i, ToQString(s));
                                                           },
                                                           [this, combo](int i) {
                                                             ApplyStyle();
                                                             QSignalBlocker block(combo);
                                                             QString text = combo->currentText();
                                                             bool selected =
                                                                 combo->currentIndex() == i;
                                                             combo->removeItem(i);
                                                             if (selected) SelectNone(combo, text);
                                                           },
                                                           [this, combo] {
                                                             ApplyStyle();
                                                             QSignalBlocker block(combo);
                                                             combo->clear();
                                                           },
                                                           [this] { NoteChange(); }});
  // activated is the user's pick only, also of the current item; never
  // currentIndexChanged, which code changes raise too.
  QObject::connect(combo, &QComboBox::activated, combo, [this] { FireUserEvent(OnChange); });
  // Every selection and typed text the user makes; the setters, which block the box's
  // signals, note their own.
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this] { NoteChange(); });
  QObject::connect(combo, &QComboBox::editTextChanged, combo, [this] { NoteChange(); });
  SetTextAreaColor();
  SetColor(clWindow);
}

TComboBox::~TComboBox() { static_cast<ComboWidget*>(Combo(this))->showing = nullptr; }

void TComboBox::PrepareWidgets(int count) {
  Application->Prepared().Prepare(&MakeComboWidget, count);
}

int TComboBox::ItemIndex() const {
  FlushItems(*items_);
  return Combo(this)->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
  FlushItems(*items_);
  QComboBox* combo = Combo(this);
  const int selected = index >= 0 && index < items_->Count() ? index : -1;
  // Qt goes through its model and tells accessibility even when nothing changes; only
  // an editable box must be told again, to show the item's text over typed text.
  if (selected == combo->currentIndex() && !combo->isEditable()) return;
  QSignalBlocker block(combo);
  combo->setCurrentIndex(selected);
  NoteChange();
}

// Most boxes are made a drop-down list right after they are created: the edit part
// of the default style is built only once the style is final, when the box first
// shows or its text is set.
void TComboBox::SetStyle(TComboBoxStyle style) {
  style_ = style;
  if (Widget()->isVisible()) ApplyStyle();
}

void TComboBox::ApplyStyle() {
  QComboBox* combo = Combo(this);
  bool editable = style_ == TComboBoxStyle::csDropDown;
  if (editable == combo->isEditable()) return;
  QSignalBlocker block(combo);
  combo->setEditable(editable);
  if (QLineEdit* edit = combo->lineEdit()) {
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // Qt picks the item matching the text on Enter and on leaving the box, and reports
    // that as the user's pick; on Windows neither is a pick. Typing already selects.
    QObject::disconnect(edit, &QLineEdit::returnPressed, combo, nullptr);
    QObject::disconnect(edit, &QLineEdit::editingFinished, combo, nullptr);
    QObject::connect(edit, &QLineEdit::textEdited, combo, [this] { UserTyped(); });
  }
}

// Typing selects the item whose text it matches, or none, as on Windows.
void TComboBox::UserTyped() {
  {
    QSignalBlocker block(Combo(this));
    String typed = FromQString(Combo(this)->currentText());
    int match = items_->IndexOf(typed);
    if (match != Combo(this)->currentIndex()) {
      Combo(this)->setCurrentIndex(match);
      Combo(this)->setEditText(ToQString(typed));
    }
  }
  FireUserEvent(OnChange);
}

String TComboBox::GetWindowText() const {
  FlushItems(*items_);
  return FromQString(Combo(this)->currentText());
}

bool TComboBox::TextIs(std::string_view text) const {
  FlushItems(*items_);
  return ShowsText(Combo(this)->currentText(), text);
}

void TComboBox::SetWindowText(const String& s) {
  FlushItems(*items_);
  ApplyStyle();
  QSignalBlocker block(Combo(this));
  if (style_ == TComboBoxStyle::csDropDownList)
    Combo(this)->setCurrentIndex(items_->IndexOf(s));
  else
    Combo(this)->setEditText(ToQString(s));
  NoteChange();
}

void TComboBox::Clear() {
  items_->Clear();
  SetWindowText("");
}

// --- TListBox -------------------------------------------------------------------

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner, new QListWidget) {
  QListWidget* list = List(this);
  items_ = std::make_unique<ItemStrings>(ItemStrings::Sink{[list](int i, const QStringList& s) {
                                                             QSignalBlocker block(list);
                                                             list->insertItems(i, s);
                                                           },
                                                           [list](int i, const String& s) {
                                                             QSignalBlocker block(list);
                                                             list->item(i)->setText(ToQString(s));
                                                           },
                                                           [list](int i) {
                                                             QSignalBlocker block(list);
                                                             delete list->takeItem(i);
                                                           },
                                                           [list] {
                                                             QSignalBlocker block(list);
                                                             list->clear();
                                                           },
                                                           [this] { NoteChange(); }});
  QObject::connect(list, &QListWidget::clicked, list, [this] { UserSelected(); });
  // Every selection the user makes; the setters, which block the list's signals, note
  // their own.
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { NoteChange(); });
  QObject::connect(list, &QListWidget::currentRowChanged, list, [this] { NoteChange(); });
  QObject::connect(list, &QListWidget::doubleClicked, list, [this] { FireUserEvent(OnDblClick); });
  // Keyboard moves: a mouse press also moves the current row, but its click follows.
  // Taking the focus puts the current row on the first item without selecting it:
  // no event then.
  QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) {
    if (QApplication::mouseButtons() != Qt::NoButton || row < 0) return;
    if (multiSelect_ || List(this)->item(row)->isSelected()) UserSelected();
  });
  ApplySelectionMode();
  SetTextAreaColor();
  SetColor(clWindow);
}

TListBox::~TListBox() = default;

void TListBox::UserSelected() { FireUserEvent(OnClick); }

// A single-selection list answers its selected row, not Qt's current row, which may
// sit on an item nobody selected; a multi-selection list answers its focused row.
int TListBox::ItemIndex() const {
  FlushItems(*items_);
  if (multiSelect_) return List(this)->currentRow();
  QList<QListWidgetItem*> selected = List(this)->selectedItems();
  return selected.isEmpty() ? -1 : List(this)->row(selected.front());
}

void TListBox::SetItemIndex(int index) {
  FlushItems(*items_);
  NoteChange();
  QSignalBlocker block(List(this));
  if (index < 0 || index >= Count()) {
    List(this)->setCurrentRow(-1);
    List(this)->clearSelection();
    return;
  }
  List(this)->setCurrentRow(
      index, multiSelect_ ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
}

bool TListBox::Selected(int index) const {
  FlushItems(*items_);
  if (index < 0 || index >= Count())
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  return List(this)->item(index)->isSelected();
}

void TListBox::SetSelected(int index, bool selected) {
  FlushItems(*items_);
  if (index < 0 || index >= Count())
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  NoteChange();
  QSignalBlocker block(List(this));
  if (selected && !multiSelect_) List(this)->clearSelection();
  List(this)->item(index)->setSelected(selected);
}

int TListBox::SelCount() const { return static_cast<int>(List(this)->selectedItems().size()); }

void TListBox::SetMultiSelect(bool multi) {
  multiSelect_ = multi;
  ApplySelectionMode();
}

void TListBox::SetExtendedSelect(bool extended) {
  extendedSelect_ = extended;
  ApplySelectionMode();
}

void TListBox::SetItemHeight(int height) {
  itemHeight_ = height;
  List(this)->setStyleSheet(height > 0 ? QString("QListWidget::item { height: %1px; }").arg(height)
                                       : QString());
}

void TListBox::ApplySelectionMode() {
  using V = QAbstractItemView;
  List(this)->setSelectionMode(!multiSelect_     ? V::SingleSelection
                               : extendedSelect_ ? V::ExtendedSelection
                                                 : V::MultiSelection);
}

// --- TFileListBox ---------------------------------------------------------------

TFileListBox::TFileListBox(TComponent* AOwner) : TListBox(AOwner) {}

void TFileListBox::SetDirectory(const String& directory) {
  if (!QDir(PathToQString(directory)).exists()) throw Exception("Invalid directory: " + directory);
  directory_ = directory;
  Update();
}

void TFileListBox::SetMask(const String& mask) {
  mask_ = mask;
  Update();
}

void TFileListBox::Update() {
  QDir dir(PathToQString(directory_));
  // "*.*" means every file, as on Windows, also one without a dot in its name.
  QStringList patterns;
  for (const QString& pattern : ToQString(mask_).split(';', Qt::SkipEmptyParts))
    patterns << (pattern.trimmed() == "*.*" ? QString("*") : pattern.trimmed());
  QStringList names = dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
  fileNames_.clear();
  Items().BeginUpdate();
  Items().Clear();
  for (const QString& name : names) {
    fileNames_.push_back(PathFromQString(name));
    Items().Add(FromQString(name));
  }
  Items().EndUpdate();
}

String TFileListBox::FileName() const {
  const int row = ItemIndex();
  if (row < 0 || static_cast<std::size_t>(row) >= fileNames_.size()) return {};
  return directory_ + "/" + fileNames_[static_cast<std::size_t>(row)];
}

void TFileListBox::UserSelected() {
  TListBox::UserSelected();
  FireUserEvent(OnChange);
}
