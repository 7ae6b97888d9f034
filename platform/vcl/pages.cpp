// Pages over QTabWidget.
#include "platform/vcl/pages.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include "platform/vcl/qt_bridge.h"

namespace {
QTabWidget* Tabs(const TPageControl* pc) { return static_cast<QTabWidget*>(pc->Widget()); }
}  // namespace

// --- TTabSheet ------------------------------------------------------------------

// A sheet shows its own colour, the colour its labels paint, over the pane drawn behind it.
TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner, new QWidget) {
  // Auto-fill makes the sheet's widget paint its background in its own colour, so it covers the
  // tab widget's pane behind it.
  Widget()->setAutoFillBackground(true);
}

void TTabSheet::ApplyColor() {
  TWinControl::ApplyColor();
  // Auto-fill is set again after the base applies the colour, so the sheet keeps filling its
  // background with that colour.
  Widget()->setAutoFillBackground(true);
}

TTabSheet::~TTabSheet() {
  // A dying sheet takes its tab out of the page control, so the tab widget keeps no tab for a
  // widget being torn down.
  if (TPageControl* pc = PageControl()) pc->RemoveSheet(this);
}

void TTabSheet::SetParent(TWinControl* parent) {
  // Without this return, setting the same parent would remove the sheet and append it again,
  // moving it to the last page.
  if (parent == Parent()) return;
  // The sheet leaves its old page control while Parent() still names it.
  if (TPageControl* old = PageControl()) old->RemoveSheet(this);
  TWinControl::SetParent(parent);
  // AddSheet appends, so a sheet that joins always takes the last index.
  if (auto* pc = dynamic_cast<TPageControl*>(parent)) pc->AddSheet(this);
}

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }
void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

void TTabSheet::SetTabVisible(bool visible) {
  // Kept even without a page control: AddSheet reads it when the sheet joins one.
  tabVisible_ = visible;
  NoteChange();
  if (TPageControl* pc = PageControl()) pc->ShowTab(this, visible);
}

int TTabSheet::PageIndex() const {
  TPageControl* pc = PageControl();
  // A hidden tab stays in the tab widget, so indexes count hidden pages too; -1 means the sheet
  // has no page control.
  return pc ? Tabs(pc)->indexOf(Widget()) : -1;
}

String TTabSheet::GetWindowText() const { return TWinControl::GetWindowText(); }

void TTabSheet::SetWindowText(const String& s) {
  TWinControl::SetWindowText(s);
  // The tab's caption follows the sheet's text.
  if (TPageControl* pc = PageControl()) pc->SetTabCaption(this, s);
}

// --- TPageControl ---------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner, new QTabWidget) {
  // currentChanged comes for changes from code as well as clicks; settingPage_ marks the ones made
  // by code, so only the user's choice fires OnChange.
  QObject::connect(Tabs(this), &QTabWidget::currentChanged, Tabs(this), [this] {
    if (!settingPage_) FireUserEvent(OnChange);
  });
}

int TPageControl::PageCount() const { return Tabs(this)->count(); }

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount())
    throw Exception("Page index out of bounds (" + std::to_string(index) + ")");
  // Maps the tab's widget back to its control; a widget that is not a sheet's gives null.
  return dynamic_cast<TTabSheet*>(TControl::FromWidget(Tabs(this)->widget(index)));
}

TTabSheet* TPageControl::ActivePage() const {
  int index = ActivePageIndex();
  return index < 0 ? nullptr : Pages(index);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->PageControl() != this)
    throw Exception("The page belongs to another page control");
  // A null page asks for index -1.
  SetActivePageIndex(page ? page->PageIndex() : -1);
}

int TPageControl::ActivePageIndex() const { return Tabs(this)->currentIndex(); }

void TPageControl::SetActivePageIndex(int index) {
  settingPage_ = true;
  Tabs(this)->setCurrentIndex(index);
  settingPage_ = false;
}

void TPageControl::AddSheet(TTabSheet* sheet) {
  settingPage_ = true;
  // Adding the first tab makes it current and emits currentChanged, which the guard keeps from
  // firing OnChange.
  int index = Tabs(this)->addTab(sheet->Widget(), ToQString(sheet->Caption()));
  Tabs(this)->setTabVisible(index, sheet->TabVisible());
  settingPage_ = false;
}

void TPageControl::RemoveSheet(TTabSheet* sheet) {
  settingPage_ = true;
  // Removing a tab can move the current index; that move is guarded too.
  Tabs(this)->removeTab(Tabs(this)->indexOf(sheet->Widget()));
  settingPage_ = false;
}

void TPageControl::ShowTab(TTabSheet* sheet, bool visible) {
  settingPage_ = true;
  // Hiding the current tab can move the selection to another tab, hence the guard.
  Tabs(this)->setTabVisible(Tabs(this)->indexOf(sheet->Widget()), visible);
  settingPage_ = false;
}

void TPageControl::SetTabCaption(TTabSheet* sheet, const String& caption) {
  Tabs(this)->setTabText(Tabs(this)->indexOf(sheet->Widget()), ToQString(caption));
}

void TPageControl::SetTabHeight(int height) {
  tabHeight_ = height;
  ApplyTabSize();
}

void TPageControl::SetTabWidth(int width) {
  tabWidth_ = width;
  ApplyTabSize();
}

void TPageControl::ApplyTabSize() {
  QString style;
  // A size of 0 or less adds no rule; with both 0 the bar's style sheet is cleared.
  if (tabHeight_ > 0) style += QString("height: %1px;").arg(tabHeight_);
  // A caption longer than the tab widens it rather than being cut.
  if (tabWidth_ > 0) style += QString("min-width: %1px;").arg(tabWidth_);
  // On the bar alone: a style sheet on the tab widget would restyle every control on
  // every page through the slow style-sheet path.
  Tabs(this)->tabBar()->setStyleSheet(style.isEmpty() ? QString()
                                                      : "QTabBar::tab { " + style + " }");
}
