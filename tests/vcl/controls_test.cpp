// List boxes, file lists, grids, pages, combos, progress bars and speed buttons.
#include <gtest/gtest-spi.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/vcl/qt_bridge.h"
#include "platform/vcl/testing/gui_test.h"
#include "tests/vcl/test_jpeg.h"

namespace {

// Each test gets a shown 400x300 form; Make creates a control owned by that form, with the given
// parent and bounds.
class ControlsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    form->Show();
  }
  void TearDown() override {
    form.reset();
    GuiTest::TearDown();
  }
  template <class T>
  T* Make(TWinControl* parent, int l, int t, int w, int h) {
    auto* c = new T(form.get());
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    return c;
  }

  std::unique_ptr<TForm> form;
  // Handlers push strings here, and tests compare whole sequences, so an extra, missing or
  // reordered event fails.
  std::vector<String> log;
};

// With MultiSelect on and ExtendedSelect off, each click toggles only the clicked row. Row 2
// starts selected; clicks on 0, 1 and 0 turn 0 on and off again and turn 1 on, which leaves two
// rows selected and fires three OnClicks.
TEST_F(ControlsTest, MultiSelectListTogglesTheClickedRow) {
  auto* list = Make<TListBox>(form.get(), 0, 0, 120, 100);
  list->SetMultiSelect(true);
  list->SetExtendedSelect(false);
  list->SetItemHeight(16);
  for (const char* s : {"Out 1", "Out 2", "Out 3"}) list->Items().Add(s);
  list->SetSelected(2, true);
  list->OnClick = [&](TObject*) { log.push_back("click"); };
  user::ClickListRow(*list, 0);
  user::ClickListRow(*list, 1);
  user::ClickListRow(*list, 0);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_FALSE(list->Selected(0));
  EXPECT_TRUE(list->Selected(1));
  EXPECT_TRUE(list->Selected(2));
  EXPECT_EQ(list->SelCount(), 2);
  auto* view = static_cast<QListWidget*>(list->Widget());
  // SetItemHeight(16) sets the spacing between consecutive rows in the widget.
  EXPECT_EQ(view->visualItemRect(view->item(1)).top() - view->visualItemRect(view->item(0)).top(),
            16);
  // The list has three items, so index 3 is out of range and throws.
  EXPECT_THROW(list->Selected(3), Exception);
}

TEST_F(ControlsTest, MemoClicksFireOnClickButKeyboardFocusDoesNot) {
  auto* memo = Make<TMemo>(form.get(), 0, 0, 60, 90);
  auto* edit = Make<TEdit>(form.get(), 100, 0, 60, 20);
  memo->OnClick = [&](TObject*) { log.push_back("click"); };
  memo->OnDblClick = [&](TObject*) { log.push_back("dbl"); };
  memo->OnExit = [&](TObject*) { log.push_back("exit"); };
  user::Focus(*edit);
  // The log is cleared after the edit takes focus, so only what focusing the memo fires is
  // checked; keyboard focus fires no click.
  log.clear();
  user::Focus(*memo);
  EXPECT_TRUE(log.empty());
  user::Click(*memo);
  EXPECT_EQ(log, std::vector<String>{"click"});
  user::DoubleClick(*memo);
  EXPECT_EQ(log.back(), "dbl");
  user::Focus(*edit);
  // Moving focus elsewhere fires the memo's OnExit.
  EXPECT_EQ(log.back(), "exit");
}

TEST_F(ControlsTest, FocusingAListWithoutSelectionSelectsNothingAndFiresNothing) {
  auto* list = Make<TListBox>(form.get(), 0, 0, 120, 100);
  for (const char* s : {"Out 1", "Out 2"}) list->Items().Add(s);
  list->OnClick = [&](TObject*) { log.push_back("click:" + std::to_string(list->ItemIndex())); };
  list->SetFocus();
  // Pump runs pending events, so a click that was queued by the focus change would show up in the
  // log.
  user::Pump();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ControlsTest, ListDoubleClickFiresOnDblClick) {
  auto* list = Make<TListBox>(form.get(), 0, 0, 120, 100);
  list->Items().Add("template");
  // The handler reads ItemIndex, so "dbl:0" shows the row was selected before OnDblClick ran.
  list->OnDblClick = [&](TObject*) { log.push_back("dbl:" + std::to_string(list->ItemIndex())); };
  user::DoubleClickListRow(*list, 0);
  EXPECT_EQ(log, std::vector<String>{"dbl:0"});
}

TEST_F(ControlsTest, FileListShowsTheMatchingFilesOfItsFolder) {
  QTemporaryDir dir;
  for (const char* name : {"b.Tavrintmplt", "A.Tavrintmplt", "notes.txt"}) {
    QFile file(dir.path() + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  auto* files = Make<TFileListBox>(form.get(), 0, 0, 100, 100);
  files->SetMask("*.Tavrintmplt");
  files->SetDirectory(dir.path().toStdString());
  // The mask drops notes.txt, and the names are sorted without regard to case, which puts "A"
  // before "b".
  EXPECT_EQ(files->Items().ToVector(), (std::vector<String>{"A.Tavrintmplt", "b.Tavrintmplt"}));
  QFile(dir.path() + "/c.Tavrintmplt").open(QIODevice::WriteOnly);
  // A file created afterwards appears only once Update rescans the folder.
  files->Update();
  EXPECT_EQ(files->Count(), 3);
  files->SetItemIndex(1);
  EXPECT_EQ(files->FileName(), dir.path().toStdString() + "/b.Tavrintmplt");
  // A missing folder throws, and the list keeps its previous folder.
  EXPECT_THROW(files->SetDirectory(dir.path().toStdString() + "/missing"), Exception);
  EXPECT_EQ(files->Directory(), dir.path().toStdString()) << "a failed change keeps the folder";
  QFile(dir.path() + "/README").open(QIODevice::WriteOnly);
  // "*.*" also matches README, which has no extension; the case-blind order puts notes.txt before
  // README.
  files->SetMask("*.*");
  EXPECT_EQ(files->Items().ToVector(),
            (std::vector<String>{"A.Tavrintmplt", "b.Tavrintmplt", "c.Tavrintmplt", "notes.txt",
                                 "README"}));
}

// Cells takes the column first. With 21 rows and 4 columns, (3,20) is the last cell and is empty
// until set, while column 4 is out of range and throws.
TEST_F(ControlsTest, StringGridKeepsCellsWidthsAndFixedRows) {
  auto* grid = Make<TStringGrid>(form.get(), 0, 0, 380, 200);
  grid->SetColCount(4);
  grid->SetRowCount(21);
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);
  grid->SetDefaultRowHeight(15);
  int widths[] = {82, 116, 83, 91};
  for (int c = 0; c < 4; ++c) grid->SetColWidths(c, widths[c]);
  grid->SetCells(0, 0, "Function");
  grid->SetCells(1, 2, "Timer");
  EXPECT_EQ(grid->Cells(1, 2), "Timer");
  EXPECT_EQ(grid->Cells(3, 20), "");
  EXPECT_EQ(grid->ColWidths(1), 116);
  EXPECT_THROW(grid->SetCells(4, 0, "x"), Exception);
  // With one fixed row, the current row starts at 1.
  EXPECT_EQ(grid->Row(), 1) << "the current cell starts past the fixed row";
  grid->OnClick = [&](TObject*) { log.push_back("row " + std::to_string(grid->Row())); };
  user::ClickGridCell(*grid, 1, 3);
  EXPECT_EQ(log, std::vector<String>{"row 3"});
  grid->SetRow(5);
  EXPECT_EQ(log.size(), 1u) << "a row set from code fires nothing";
  EXPECT_EQ(grid->Row(), 5);
  // A header cell cannot be selected, whether it got its text before or after the header.
  const auto selectable = [&](int col, int row) {
    return bool(static_cast<QTableWidget*>(grid->Widget())->item(row, col)->flags() &
                Qt::ItemIsSelectable);
  };
  EXPECT_FALSE(selectable(0, 0));
  EXPECT_TRUE(selectable(1, 2));
  grid->SetCells(2, 3, "Counter");
  // Raising the fixed rows to 4 makes row 3 a header row, so both (2,3), set before the change,
  // and (3,3), set after it, become unselectable.
  grid->SetFixedRows(4);
  grid->SetCells(3, 3, "Logic");
  EXPECT_FALSE(selectable(2, 3));
  EXPECT_FALSE(selectable(3, 3));
}

// Hiding a tab does not renumber the pages: sheet 2 keeps PageIndex 2 and is still Pages(2).
TEST_F(ControlsTest, HiddenTabsKeepThePageIndexes) {
  auto* pages = Make<TPageControl>(form.get(), 0, 0, 380, 250);
  pages->SetTabHeight(25);
  pages->SetTabWidth(90);
  std::vector<TTabSheet*> sheets;
  for (const char* caption : {"Outputs", "Notification", "Debug"}) {
    auto* sheet = new TTabSheet(form.get());
    sheet->SetCaption(caption);
    sheet->SetPageControl(pages);
    sheets.push_back(sheet);
  }
  auto* onDebug = Make<TCheckBox>(sheets[2], 5, 5, 80, 20);
  EXPECT_TRUE(onDebug->Visible());
  // Sheet 2 is not the active page, so its check box is Visible without Showing.
  EXPECT_FALSE(onDebug->Showing()) << "controls of an inactive page do not show";
  sheets[1]->SetTabVisible(false);
  sheets[2]->SetTabVisible(false);
  EXPECT_EQ(sheets[2]->PageIndex(), 2);
  // The first tab has the width and height set above, 90x25.
  EXPECT_EQ(static_cast<QTabWidget*>(pages->Widget())->tabBar()->tabRect(0).size(), QSize(90, 25));
  EXPECT_EQ(pages->Pages(2), sheets[2]);
  // Activating a page whose tab is hidden is reported as a non-fatal failure carrying this
  // message.
  EXPECT_NONFATAL_FAILURE(user::ActivatePage(*pages, 2), "shows no tab 2");
  sheets[2]->SetTabVisible(true);
  pages->OnChange = [&](TObject*) { log.push_back(pages->ActivePage()->Caption()); };
  user::ActivatePage(*pages, 2);
  EXPECT_EQ(log, std::vector<String>{"Debug"});
  // Only the user's activation fires OnChange; an active page set from code leaves the log at one
  // entry.
  pages->SetActivePage(sheets[0]);
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ControlsTest, SheetsEnterAndExitWithTheFocus) {
  auto* pages = Make<TPageControl>(form.get(), 0, 0, 380, 250);
  auto* sheetA = new TTabSheet(form.get());
  sheetA->SetParent(pages);
  auto* sheetB = new TTabSheet(form.get());
  sheetB->SetParent(pages);
  auto* editA = Make<TEdit>(sheetA, 5, 5, 80, 20);
  auto* editB = Make<TEdit>(sheetB, 5, 5, 80, 20);
  sheetA->OnExit = [&](TObject*) { log.push_back("A.Exit"); };
  sheetB->OnEnter = [&](TObject*) { log.push_back("B.Enter"); };
  user::Focus(*editA);
  log.clear();
  pages->SetActivePage(sheetB);
  user::Focus(*editB);
  // The old sheet's OnExit comes before the new sheet's OnEnter.
  EXPECT_EQ(log, (std::vector<String>{"A.Exit", "B.Enter"}));
}

// A drop-down list as narrow as a channel's column has the room to show each
// channel type name whole in the window's small font, drawn narrower where needed.
TEST_F(ControlsTest, NarrowDropDownListHasRoomForItsNames) {
  auto* combo = Make<TComboBox>(form.get(), 0, 0, 73, 22);
  combo->Font().SetName("DejaVu Sans");
  combo->Font().SetSize(8);
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  user::Pump();
  auto* box = static_cast<QComboBox*>(combo->Widget());
  QStyleOptionComboBox option;
  option.initFrom(box);
  // NameRoom gives the width available for an item's name. FittingFont must return a font in which
  // each name fits, and it may change the stretch only for a name that does not fit in the box's
  // own font; a stretch of 0 or 100 means unstretched.
  const int room = NameRoom(*box, option).width();
  for (const QString name : {"Therm. Valve", "Fancoil", "Binary", "Blinds", "<NA>"}) {
    const QFont font = FittingFont(box->font(), name, room);
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(name), room) << name.toStdString();
    // Only a name that does not fit is drawn narrower.
    EXPECT_EQ(font.stretch() == 0 || font.stretch() == 100,
              box->fontMetrics().horizontalAdvance(name) <= room)
        << name.toStdString();
  }
}

TEST_F(ControlsTest, EditableComboTypingSelectsTheMatchingItem) {
  auto* combo = Make<TComboBox>(form.get(), 0, 0, 120, 21);
  for (const char* s : {"Bit", "Byte", "2 Bytes"}) combo->Items().Add(s);
  // Filling the items neither selects one nor sets any text.
  EXPECT_EQ(combo->ItemIndex(), -1) << "filling the items selects none";
  EXPECT_EQ(combo->Text(), "");
  combo->SetStyle(TComboBoxStyle::csDropDown);  // again: still one event per key
  combo->OnChange = [&](TObject*) {
    log.push_back(combo->Text() + ":" + std::to_string(combo->ItemIndex()));
  };
  user::TypeText(*combo, "Byte", false);
  // Every key fires OnChange, and ItemIndex follows only an exact match: "B" stays -1 even though
  // two items start with it, and "Byte" becomes 1.
  EXPECT_EQ(log, (std::vector<String>{"B:-1", "By:-1", "Byt:-1", "Byte:1"}));
  user::TypeText(*combo, "x", false);
  EXPECT_EQ(log.back(), "Bytex:-1");
  // Leaving the box after its text was set from code is no pick.
  auto* other = Make<TEdit>(form.get(), 0, 40, 120, 21);
  // The text is set from code; focusing the box and leaving it fires nothing and keeps that text.
  combo->SetText("2 Bytes");
  log.clear();
  user::Focus(*combo);
  user::Focus(*other);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(combo->Text(), "2 Bytes");
}

// An editable combo whose typed text covers its item shows the item again when
// the same item is selected from code; a drop-down list has no text of its own.
TEST_F(ControlsTest, SelectingTheSameItemPutsItsTextOverTypedText) {
  auto* combo = Make<TComboBox>(form.get(), 0, 0, 120, 21);
  for (const char* s : {"Bit", "Byte"}) combo->Items().Add(s);
  combo->SetStyle(TComboBoxStyle::csDropDown);
  combo->SetItemIndex(1);
  combo->SetText("Typed");
  ASSERT_EQ(combo->Text(), "Typed");
  // Setting the index the combo already has puts that item's text back over the typed text.
  combo->SetItemIndex(combo->ItemIndex());
  EXPECT_EQ(combo->Text(), "Byte");
  // In a drop-down list, Text is always the selected item's text; index 7 is beyond the two items,
  // so it clears both the index and the text without throwing.
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Text(), "Byte");
  combo->SetItemIndex(7);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), "");
}

// Every control tells whether it shows a text, byte for byte, without reading it out.
TEST_F(ControlsTest, EveryControlTellsWhetherItShowsAText) {
  auto* combo = Make<TComboBox>(form.get(), 0, 0, 100, 21);
  combo->SetStyle(TComboBoxStyle::csDropDown);
  const std::vector<TControl*> controls = {
      Make<TLabel>(form.get(), 0, 30, 100, 20),        Make<TEdit>(form.get(), 0, 60, 100, 21),
      Make<TMemo>(form.get(), 0, 90, 100, 40),         Make<TCheckBox>(form.get(), 0, 140, 100, 20),
      Make<TRadioButton>(form.get(), 0, 170, 100, 20), Make<TGroupBox>(form.get(), 110, 0, 100, 60),
      Make<TButton>(form.get(), 110, 70, 100, 25),     combo};
  const String shown = "Caf\xE9 1";
  for (TControl* control : controls) {
    control->SetText(shown);
    SCOPED_TRACE(control->Text());
    EXPECT_TRUE(control->TextIs(shown));
    // Each of the other texts differs from "Caf\xE9 1" by a changed digit, a missing or extra
    // character, by being empty, or by plain 'e' in place of byte 0xE9, so TextIs must compare
    // every byte.
    for (const String other : {"Caf\xE9 2", "Caf\xE9", "Caf\xE9 10", "", "Cafe 1"})
      EXPECT_FALSE(control->TextIs(other)) << other;
  }
}

// Every change of what a control shows counts, whether code or the user makes it;
// setting what a control shows already does not.
TEST_F(ControlsTest, EveryChangeOfWhatAControlShowsIsCounted) {
  auto* edit = Make<TEdit>(form.get(), 0, 0, 100, 21);
  auto* memo = Make<TMemo>(form.get(), 0, 30, 100, 40);
  auto* check = Make<TCheckBox>(form.get(), 0, 80, 100, 20);
  auto* radio = Make<TRadioButton>(form.get(), 0, 110, 100, 20);
  auto* combo = Make<TComboBox>(form.get(), 110, 0, 100, 21);
  auto* typed = Make<TComboBox>(form.get(), 110, 30, 100, 21);
  auto* list = Make<TListBox>(form.get(), 110, 60, 100, 60);
  auto* pages = Make<TPageControl>(form.get(), 220, 0, 150, 150);
  auto* sheet = new TTabSheet(form.get());
  sheet->SetPageControl(pages);
  for (TStrings* items : {&combo->Items(), &typed->Items(), &list->Items()})
    for (const char* item : {"Bit", "Byte"}) items->Add(item);
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  typed->SetStyle(TComboBoxStyle::csDropDown);
  struct Change {
    const char* what;
    TControl* control;
    std::function<void()> make;
    bool counts;
  } changes[] = {
      {"text from code", edit, [&] { edit->SetText("a"); }, true},
      {"the same text", edit, [&] { edit->SetText("a"); }, false},
      {"typed text", edit, [&] { user::TypeText(*edit, "b"); }, true},
      {"memo lines", memo, [&] { memo->Lines().Add("x"); }, true},
      {"typed lines", memo, [&] { user::TypeText(*memo, "y"); }, true},
      {"tick from code", check, [&] { check->SetChecked(true); }, true},
      {"the same tick", check, [&] { check->SetChecked(true); }, false},
      {"clicked tick", check, [&] { user::Click(*check); }, true},
      {"clicked radio", radio, [&] { user::Click(*radio); }, true},
      {"item from code", combo, [&] { combo->SetItemIndex(1); }, true},
      {"the same item", combo, [&] { combo->SetItemIndex(1); }, false},
      {"picked item", combo, [&] { user::SelectComboItem(*combo, 0); }, true},
      {"items", combo, [&] { combo->Items().Add("Word"); }, true},
      {"typed into a combo", typed, [&] { user::TypeText(*typed, "By"); }, true},
      {"row from code", list, [&] { list->SetItemIndex(1); }, true},
      {"clicked row", list, [&] { user::ClickListRow(*list, 0); }, true},
      {"hidden tab", sheet, [&] { sheet->SetTabVisible(false); }, true},
      {"moved", edit, [&] { edit->SetBounds(5, 0, 100, 21); }, true},
      {"the same place", edit, [&] { edit->SetBounds(5, 0, 100, 21); }, false},
      {"hint", edit, [&] { edit->SetHint("Alternate"); }, true},
      {"the same hint", edit, [&] { edit->SetHint("Alternate"); }, false},
      {"colour", edit, [&] { edit->SetColor(clYellow); }, true},
      {"the same colour", edit, [&] { edit->SetColor(clYellow); }, false},
      {"disabled", edit, [&] { edit->SetEnabled(false); }, true},
      {"disabled again", edit, [&] { edit->SetEnabled(false); }, false},
      {"hidden", edit, [&] { edit->SetVisible(false); }, true},
      {"hidden again", edit, [&] { edit->SetVisible(false); }, false},
  };
  // The rows run in order against shared controls, so each "the same" row repeats the state the
  // row before it set, and must leave the Changes counter where it was.
  for (const Change& change : changes) {
    const std::uint64_t before = change.control->Changes();
    change.make();
    EXPECT_EQ(change.control->Changes() != before, change.counts) << change.what;
  }
}

// An edit that does not show holds the text code gives it at once (read back,
// OnChange fired) and shows that text when it shows, from its start.
TEST_F(ControlsTest, AHiddenEditShowsTheTextFromCodeWhenItShows) {
  auto* panel = Make<TPanel>(form.get(), 0, 0, 200, 100);
  auto* edit = Make<TEdit>(panel, 0, 0, 40, 21);
  const auto shown = [&] { return static_cast<QLineEdit*>(edit->Widget())->text(); };
  edit->OnChange = [&](TObject*) { log.push_back(edit->Text()); };
  // Hiding the panel means the edit does not show.
  panel->SetVisible(false);
  // The first text equals the edit's empty starting text and fires no OnChange, which is why the
  // log holds only the other two.
  for (const char* text : {"", "Output 12 switching object", "Caf\xE9"}) edit->SetText(text);
  EXPECT_EQ(edit->Text(), "Caf\xE9");
  EXPECT_TRUE(edit->TextIs("Caf\xE9"));
  EXPECT_EQ(log, (std::vector<String>{"Output 12 switching object", "Caf\xE9"}));
  panel->SetVisible(true);
  // Once the panel shows, byte 0xE9 appears as the character é.
  EXPECT_EQ(shown(), QString::fromUtf8("Caf\xC3\xA9"));
  edit->SetText("Output 12 switching object");
  EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->cursorPosition(), 0);
  // Set away and back while hidden: it shows what it held.
  panel->SetVisible(false);
  // While hidden, the text is set away and back again; the edit shows the final value.
  edit->SetText("");
  edit->SetText("Output 12 switching object");
  panel->SetVisible(true);
  EXPECT_EQ(shown(), "Output 12 switching object");
  // Typing after the edit shows reaches both Text and OnChange.
  user::TypeText(*edit, "Input 3");
  EXPECT_EQ(edit->Text(), "Input 3");
  EXPECT_EQ(log.back(), "Input 3");
}

// A narrow edit shows the start of a text that code sets, as the Windows edit does.
TEST_F(ControlsTest, TextFromCodeShowsFromItsStart) {
  auto* edit = Make<TEdit>(form.get(), 0, 0, 40, 21);
  edit->SetText("Output 12 switching object");
  EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->cursorPosition(), 0);
  user::TypeText(*edit, "Long name typed by the user");
  // Typed text leaves the cursor at its end: "Long name typed by the user" has 27 characters.
  EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->cursorPosition(), 27);
}

TEST_F(ControlsTest, EditMaxLengthAndReadOnlyHoldAgainstTyping) {
  auto* edit = Make<TEdit>(form.get(), 0, 0, 120, 21);
  auto* memo = Make<TMemo>(form.get(), 0, 30, 120, 60);
  edit->SetMaxLength(4);
  // A limit of 4 cuts the five typed characters down to "QZVK".
  user::TypeText(*edit, "QZVKX");
  EXPECT_EQ(edit->Text(), "QZVK");
  edit->SetText("Channel 12 name");
  EXPECT_EQ(edit->Text(), "Channel 12 name") << "text from code is not cut";
  user::TypeText(*edit, "X", false);
  EXPECT_EQ(edit->Text(), "Channel 12 name") << "typing cannot lengthen it";
  edit->SetMaxLength(2);
  EXPECT_EQ(edit->Text(), "Channel 12 name") << "a new limit does not cut the text";
  // Neither the read-only edit nor the read-only memo takes typed text, and neither fires
  // OnChange.
  for (TCustomEdit* c : std::initializer_list<TCustomEdit*>{edit, memo}) {
    c->SetReadOnly(true);
    EXPECT_TRUE(c->ReadOnly());
    c->OnChange = [&](TObject*) { log.push_back("change"); };
    user::TypeText(*c, "abc", false);
  }
  EXPECT_EQ(edit->Text(), "Channel 12 name");
  EXPECT_EQ(memo->Text(), "");
  EXPECT_TRUE(log.empty());
}

TEST_F(ControlsTest, DisabledOrHiddenControlsCannotBeUsed) {
  auto* button = Make<TButton>(form.get(), 0, 0, 75, 25);
  button->SetName("Apply");
  button->OnClick = [&](TObject*) { log.push_back("click"); };
  button->SetEnabled(false);
  // user::Click reports a non-fatal failure naming the control and the reason, and the handler
  // never runs.
  EXPECT_NONFATAL_FAILURE(user::Click(*button), "cannot reach Apply (disabled)");
  button->SetEnabled(true);
  button->Hide();
  EXPECT_NONFATAL_FAILURE(user::Click(*button), "cannot reach Apply (not showing)");
  EXPECT_TRUE(log.empty());
}

// The cases run in order, each starting from the position the previous one left. Positions are
// clamped to 0..100, and from 95 a step goes past 100 and wraps around to 5 instead of stopping at
// the maximum.
TEST_F(ControlsTest, ProgressBarClampsAndStepsAround) {
  auto* bar = Make<TProgressBar>(form.get(), 0, 0, 200, 16);
  struct Case {
    std::function<void()> act;
    int expected;
  } cases[] = {{[&] { bar->SetPosition(150); }, 100},
               {[&] { bar->SetPosition(-5); }, 0},
               {[&] { bar->SetPosition(95); }, 95},
               {[&] { bar->StepIt(); }, 5}};
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(bar->Position(), c.expected);
  }
}

TEST_F(ControlsTest, ImageListHandsOutCopiesByIndex) {
  TImageList images(form.get());
  TPicture red, blue, target;
  red.LoadFromJpeg(MakeTestJpeg(4, 4, clRed));
  blue.LoadFromJpeg(MakeTestJpeg(6, 6, clBlue));
  // Add returns the new picture's index in the list.
  EXPECT_EQ(images.Add(red), 0);
  EXPECT_EQ(images.Add(blue), 1);
  images.GetPicture(1, target);
  EXPECT_EQ(target.Width(), 6);
  red.Clear();
  images.GetPicture(0, target);
  EXPECT_EQ(target.Width(), 4) << "the list keeps its own copy";
  // Only indexes 0 and 1 exist, so index 2 throws.
  EXPECT_THROW(images.GetPicture(2, target), Exception);
}

TEST_F(ControlsTest, SpeedButtonClickFiresOnClick) {
  auto* button = Make<TSpeedButton>(form.get(), 0, 0, 25, 25);
  button->SetHint("Load Template");
  button->OnClick = [&](TObject*) { log.push_back("load"); };
  user::Click(*button);
  EXPECT_EQ(log, std::vector<String>{"load"});
}

}  // namespace

namespace {

// An auto-sized label takes the size Qt's own hint gives its caption, for every
// caption, font and alignment.
TEST_F(ControlsTest, AutoSizedLabelTakesTheSizeOfItsCaption) {
  // The label starts at 5x5; for each of 2 fonts, 3 alignments and 8 captions, covering empty
  // text, CRLF and LF line breaks, surrounding spaces and a long caption, its size must equal the
  // widget's sizeHint.
  auto* label = Make<TLabel>(form.get(), 10, 10, 5, 5);
  const char* captions[] = {"",
                            "Delay On (s)",
                            "Output\r\n16",
                            "Two\nlines\nhere",
                            "W",
                            "  padded  ",
                            "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d",
                            "Bit Script with a rather long caption of many words"};
  const struct {
    const char* font;
    int size;
    TFontStyle style;
  } fonts[] = {{"Tahoma", 8, TFontStyle::fsBold}, {"DejaVu Sans", 11, TFontStyle::fsItalic}};
  const TAlignment alignments[] = {TAlignment::taLeftJustify, TAlignment::taCenter,
                                   TAlignment::taRightJustify};
  for (const auto& font : fonts) {
    label->Font().SetName(font.font);
    label->Font().SetSize(font.size);
    label->Font().SetStyle(static_cast<TFontStyles>(font.style));
    for (TAlignment alignment : alignments) {
      label->SetAlignment(alignment);
      for (const char* caption : captions) {
        label->SetCaption(caption);
        const QSize hint = label->Widget()->sizeHint();
        EXPECT_EQ(QSize(label->Width(), label->Height()), hint)
            << '"' << caption << "\" in " << font.font << ' ' << font.size;
      }
    }
  }
}

}  // namespace

namespace {

// Items added in a batch reach the box by the batch's end, and whatever reads or sets
// the box inside the batch sees every item added so far.
TEST_F(ControlsTest, BatchedItemsReachTheBoxWheneverItIsUsed) {
  auto* combo = Make<TComboBox>(form.get(), 10, 10, 100, 20);
  auto* list = Make<TListBox>(form.get(), 10, 40, 100, 80);
  // Traced: one, two, three; inserting zero gives zero, one, two, three; adding four, then
  // deleting index 2 ("two"), then adding five, then putting ONE at index 1 gives zero, ONE,
  // three, four, five.
  for (TStrings* items : {&combo->Items(), &list->Items()}) {
    items->BeginUpdate();
    items->Add("one");
    items->Add("two");
    items->Add("three");
    items->Insert(0, "zero");
    items->Add("four");
    items->Delete(2);
    items->Add("five");
    items->Put(1, "ONE");
    items->EndUpdate();
  }
  const QStringList expected{"zero", "ONE", "three", "four", "five"};
  QStringList shown;
  for (int i = 0; i < static_cast<QComboBox*>(combo->Widget())->count(); ++i)
    shown << static_cast<QComboBox*>(combo->Widget())->itemText(i);
  EXPECT_EQ(shown, expected);
  shown.clear();
  for (int i = 0; i < static_cast<QListWidget*>(list->Widget())->count(); ++i)
    shown << static_cast<QListWidget*>(list->Widget())->item(i)->text();
  EXPECT_EQ(shown, expected);
  // The batch selects no item.
  EXPECT_EQ(combo->ItemIndex(), -1);

  combo->Items().BeginUpdate();
  combo->Items().Add("six");
  // Index 5 exists only because "six" was added in the still-open batch; the setter and Text
  // already see it.
  combo->SetItemIndex(5);
  EXPECT_EQ(combo->ItemIndex(), 5);
  EXPECT_EQ(combo->Text(), "six");
  combo->Items().EndUpdate();
  list->Items().BeginUpdate();
  list->Items().Add("six");
  list->SetItemIndex(5);
  EXPECT_TRUE(list->Selected(5));
  list->Items().EndUpdate();
  // The selection made inside the batch survives EndUpdate.
  EXPECT_EQ(list->ItemIndex(), 5);
}

}  // namespace
