// User actions through Qt's own input events.
#include "platform/vcl/testing/user_actions.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "platform/vcl/qt_bridge.h"

namespace user {
namespace {

// A control is reachable when it shows and its widget is enabled. Otherwise the test fails once,
// saying why, and the caller does nothing.
bool Reachable(const TControl& control) {
  if (!control.Showing() || !control.Widget()->isEnabled()) {
    ADD_FAILURE() << "The user cannot reach "
                  << (control.Name().empty() ? "an unnamed control" : control.Name())
                  << (control.Showing() ? " (disabled)" : " (not showing)");
    return false;
  }
  return true;
}

// Mouse input of scroll areas (memos, lists) goes to their viewport.
QWidget* MouseTarget(const TControl& control) {
  QWidget* w = control.Widget();
  // Scroll areas take mouse input on their viewport, not on the frame around it.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
  return w;
}

QWidget* KeyTarget(const TControl& control) {
  // An editable combo takes keys in its line edit; other controls take them in their own widget.
  if (auto* combo = qobject_cast<QComboBox*>(control.Widget()); combo && combo->lineEdit())
    return combo->lineEdit();
  return control.Widget();
}

// A double click as the mouse sends it: a click, then the second press as a double
// click, then its release.
void DoubleClickAt(QWidget* target, QPoint at) {
  // mouseDClick sends only the second press as a double click and its release, so the first click
  // goes before it.
  QTest::mouseClick(target, Qt::LeftButton, {}, at);
  QTest::mouseDClick(target, Qt::LeftButton, {}, at);
}

}  // namespace

void Hover(TControl& control) {
  if (!Reachable(control)) return;
  QWidget* target = MouseTarget(control);
  // The point is the widget's centre in the target's own coordinates, the viewport for scroll
  // areas.
  QTest::mouseMove(target, target->rect().center());
  Pump();
}

// A turn of the application's loop, so input held back while the window was
// busy is handed on as the running program would.
void CloseBox(TForm& form) {
  if (!Reachable(form)) return;
  form.Widget()->close();
}

void Pump() {
  // Before the application exists there is no Application to ask, so Qt's own event processing
  // runs instead.
  if (Application)
    Application->ProcessMessages();
  else
    QApplication::processEvents();
}

// Check and radio boxes answer clicks on their box and caption only: aim at the box.
QPoint ClickPoint(const QWidget* target) {
  QPoint center = target->rect().center();
  // The box sits at the left edge, so x is at most 6. A widget 100 pixels wide has its centre at
  // 49, which gives x 6; one 8 pixels wide has its centre at 3, which gives x 3.
  if (qobject_cast<const QCheckBox*>(target) || qobject_cast<const QRadioButton*>(target))
    return {std::min(6, center.x()), center.y()};
  return center;
}

void Click(TControl& control) {
  if (!Reachable(control)) return;
  QWidget* target = MouseTarget(control);
  QTest::mouseClick(target, Qt::LeftButton, {}, ClickPoint(target));
  Pump();
}

void DoubleClick(TControl& control) {
  if (!Reachable(control)) return;
  QWidget* target = MouseTarget(control);
  DoubleClickAt(target, target->rect().center());
  Pump();
}

// Opens the drop-down and clicks the row, as the user does.
void SelectComboItem(TComboBox& combo, int index) {
  if (!Reachable(combo)) return;
  auto* box = static_cast<QComboBox*>(combo.Widget());
  // The index is checked before the popup opens, so a bad index leaves no drop-down open.
  if (index < 0 || index >= box->count()) {
    ADD_FAILURE() << combo.Name() << " has no item " << index;
    return;
  }
  box->showPopup();
  QAbstractItemView* view = box->view();
  // The model index uses the combo's model column and root, so it is the row that the drop-down
  // view shows.
  QModelIndex item = view->model()->index(index, box->modelColumn(), box->rootModelIndex());
  view->scrollTo(item);
  // An item can reach past a narrow list's right edge; the user clicks what shows of it.
  const QRect shown = view->visualRect(item) & view->viewport()->rect();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, shown.center());
  Pump();
  // A popup still open after the click means no item took it; it is closed so later steps do not
  // meet it.
  if (view->isVisible()) {
    box->hidePopup();
    ADD_FAILURE() << "The drop-down of " << combo.Name() << " did not take the pick";
  }
}

namespace {

// A key of the user's keyboard for each character; QTest's own key table knows
// ASCII only.
void TypeKeys(TWinControl& control, const QString& keys, bool replace) {
  if (!Reachable(control)) return;
  // The focus goes first so that keys reach the widget the user would type into. With replace,
  // Ctrl+A then Delete clears the old text.
  Focus(control);
  QWidget* target = KeyTarget(control);
  if (replace) {
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
  }
  for (qsizetype i = 0; i < keys.size(); ++i) {
    // A high surrogate followed by another unit is sent as one key of two UTF-16 units; one at the
    // very end goes alone.
    const qsizetype length = keys.at(i).isHighSurrogate() && i + 1 < keys.size() ? 2 : 1;
    const QString key = keys.mid(i, length);
    i += length - 1;
    // ASCII characters go through QTest's key table; every other character is sent as Key_unknown
    // carrying its text.
    if (key.size() == 1 && key.at(0).unicode() < 0x80) {
      QTest::keyClicks(target, key);
    } else {
      QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, key, Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, key, Qt::NoModifier);
    }
  }
  Pump();
}

}  // namespace

void TypeText(TWinControl& control, const String& text, bool replace) {
  TypeKeys(control, ToQString(text), replace);
}

void TypeUnicode(TWinControl& control, std::string_view utf8, bool replace) {
  TypeKeys(control, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), replace);
}

void ActivatePage(TPageControl& pages, int index) {
  if (!Reachable(pages)) return;
  QTabBar* bar = static_cast<QTabWidget*>(pages.Widget())->tabBar();
  // A tab that exists but is hidden counts as not shown.
  if (index < 0 || index >= bar->count() || !bar->isTabVisible(index)) {
    ADD_FAILURE() << pages.Name() << " shows no tab " << index;
    return;
  }
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  Pump();
}

static void ClickRow(TListBox& list, int row, bool twice) {
  if (!Reachable(list)) return;
  auto* view = static_cast<QListWidget*>(list.Widget());
  if (row < 0 || row >= view->count()) {
    ADD_FAILURE() << list.Name() << " has no row " << row;
    return;
  }
  // The row is scrolled into view first, so the rectangle read next lies inside the viewport.
  view->scrollToItem(view->item(row));
  QPoint at = view->visualItemRect(view->item(row)).center();
  if (twice)
    DoubleClickAt(view->viewport(), at);
  else
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  Pump();
}

void ClickListRow(TListBox& list, int row) { ClickRow(list, row, false); }
void DoubleClickListRow(TListBox& list, int row) { ClickRow(list, row, true); }

void ClickGridCell(TStringGrid& grid, int col, int row) {
  if (!Reachable(grid)) return;
  auto* view = static_cast<QTableWidget*>(grid.Widget());
  // The model gives an invalid index for a row or column outside the grid.
  QModelIndex index = view->model()->index(row, col);
  if (!index.isValid()) {
    ADD_FAILURE() << grid.Name() << " has no cell " << col << ", " << row;
    return;
  }
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  Pump();
}

void Focus(TWinControl& control) {
  if (!Reachable(control)) return;
  QWidget* window = control.Widget()->window();
  window->activateWindow();
  // The window is made active first, so the focus set next is real keyboard focus.
  QApplication::setActiveWindow(window);
  KeyTarget(control)->setFocus(Qt::MouseFocusReason);
  Pump();
  QWidget* focused = QApplication::focusWidget();
  // A focused widget inside the control, such as a combo's line edit, counts as focus on the
  // control.
  if (!focused || (focused != control.Widget() && !control.Widget()->isAncestorOf(focused)))
    ADD_FAILURE() << "The focus did not reach " << control.Name();
}

TControl* ControlAt(TWinControl& parent, int x, int y) {
  QWidget* client = parent.ClientWidget();
  // The search walks up from the deepest widget at the point until it finds a control whose parent
  // is `parent`. A point on an edit inside a panel thus returns the panel.
  for (QWidget* w = client->childAt(x, y); w && w != client; w = w->parentWidget())
    if (TControl* c = TControl::FromWidget(w); c && c->Parent() == &parent) return c;
  return nullptr;
}

bool SaveFormPng(TForm& form, const String& path) {
  // The widget is rendered with grab, so the form need not show; the result is whether the PNG
  // could be saved.
  return form.Widget()->grab().save(PathToQString(path), "PNG");
}

}  // namespace user
