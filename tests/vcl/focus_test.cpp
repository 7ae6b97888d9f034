// OnEnter/OnExit follow the focus inside one form and ignore other windows.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/vcl/testing/gui_test.h"

namespace {

// Builds two forms: Main, where GroupA holds MemoA and then EditA, with EditB beside the group,
// and Editor with a single edit. Every control made through Add writes "Name.Enter" and
// "Name.Exit" into log, so the tests compare the exact order of focus events.
class FocusTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    main = std::make_unique<TForm>(nullptr);
    main->SetName("Main");
    main->SetBounds(0, 0, 300, 200);
    group = Add<TGroupBox>(main.get(), "GroupA", 0, 0, 150, 150);
    memoA = Add<TMemo>(group, "MemoA", 10, 20, 100, 50);
    editA = Add<TEdit>(group, "EditA", 10, 80, 100, 20);
    editB = Add<TEdit>(main.get(), "EditB", 160, 10, 100, 20);
    editor = std::make_unique<TForm>(nullptr);
    editor->SetName("Editor");
    editor->SetBounds(400, 0, 200, 100);
    editorEdit = Add<TEdit>(editor.get(), "EditorEdit", 10, 10, 100, 20);
    main->Show();
    // Pumping lets the show and the first focus take effect. Clearing the log afterwards drops the
    // events of that first focus, so each test starts with MemoA focused and an empty log.
    user::Pump();
    log.clear();
  }
  // ownedWindow has main's widget as its Qt parent, so it is reset first. Deleting main first
  // would also delete that widget and leave the unique_ptr pointing at freed memory.
  void TearDown() override {
    ownedWindow.reset();  // a child window of the main form
    editor.reset();
    main.reset();
    GuiTest::TearDown();
  }

  template <class T>
  T* Add(TWinControl* parent, const String& name, int l, int t, int w, int h) {
    // The owner is the form that holds parent, while SetParent decides where the control sits. For
    // GroupA's children the owner is still Main.
    auto* c = new T(parent->ParentForm());
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(l, t, w, h);
    // name is captured by value because the handler runs long after Add returns.
    c->OnEnter = [this, name](TObject*) { log.push_back(name + ".Enter"); };
    c->OnExit = [this, name](TObject*) { log.push_back(name + ".Exit"); };
    return c;
  }

  std::unique_ptr<TForm> main, editor;
  std::unique_ptr<QWidget> ownedWindow;
  TGroupBox* group;
  TMemo* memoA;
  TEdit *editA, *editB, *editorEdit;
  std::vector<String> log;
};

// MemoA is the first control made inside GroupA, the first child made on Main, and showing Main
// gives it the focus.
TEST_F(FocusTest, ShowingAFormFocusesItsFirstControl) {
  EXPECT_EQ(main->ActiveControl(), memoA);
  EXPECT_TRUE(memoA->Focused());
}

// The steps run in order, and each starts where the previous one left the focus. A group gets
// Enter before the control inside it and Exit after it, so MemoA.Exit comes before GroupA.Exit.
TEST_F(FocusTest, EnterAndExitFollowTheFocusWithinTheForm) {
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<String> expected;
  } steps[] = {
      {"into a top-level edit",
       [&] { user::Focus(*editB); },
       {"MemoA.Exit", "GroupA.Exit", "EditB.Enter"}},
      {"into a memo inside a group",
       [&] { user::Focus(*memoA); },
       {"EditB.Exit", "GroupA.Enter", "MemoA.Enter"}},
      {"to a sibling in the group", [&] { user::Focus(*editA); }, {"MemoA.Exit", "EditA.Enter"}},
      {"a window owned by the form takes the focus, as a message box does",
       [&] {
         // Qt::Dialog with Main's widget as parent makes a separate window owned by the form. The
         // focus moving into it must log nothing in Main, so the expected list is empty.
         ownedWindow = std::make_unique<QWidget>(main->Widget(), Qt::Dialog);
         auto* field = new QLineEdit(ownedWindow.get());
         ownedWindow->show();
         QApplication::setActiveWindow(ownedWindow.get());
         field->setFocus(Qt::OtherFocusReason);
         user::Pump();
         // This confirms the focus really moved, so the empty log is meaningful.
         EXPECT_EQ(QApplication::focusWidget(), field);
       },
       {}},
      {"another window takes the focus",
       [&] {
         // The focus moving into another form fires only that form's Enter. Main keeps EditA as
         // its active control, which is why returning to EditA later logs nothing.
         editor->Show();
         user::Focus(*editorEdit);
       },
       {"EditorEdit.Enter"}},
      {"back to the same control", [&] { user::Focus(*editA); }, {}},
      {"out of the group",
       [&] { user::Focus(*editB); },
       {"EditA.Exit", "GroupA.Exit", "EditB.Enter"}},
  };
  // SCOPED_TRACE tags any failure with the step's text. The log is cleared per step so each step
  // is compared against its own events only.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    log.clear();
    step.act();
    EXPECT_EQ(log, step.expected);
  }
}

// Only EditB.Enter may follow. Destroying the group that holds the focused MemoA must not log an
// Exit or an Enter for any other control.
TEST_F(FocusTest, DestroyingTheFocusedControlFiresNothing) {
  log.clear();
  delete group;
  user::Focus(*editB);
  EXPECT_EQ(log, std::vector<String>{"EditB.Enter"});
}

}  // namespace
