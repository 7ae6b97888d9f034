// Controls made from widgets that the application made while its loop waited.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "platform/vcl/testing/gui_test.h"

namespace {

// Widgets of a class without a parent: those made ahead wait so for their controls.
int Waiting(const char* className) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return static_cast<int>(std::count_if(windows.begin(), windows.end(),
                                        [&](QWidget* w) { return w->inherits(className); }));
}

class PreparedWidgetsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
    form->Show();
    edits = Waiting("QLineEdit");
    memos = Waiting("QPlainTextEdit");
    boxes = Waiting("QComboBox");
  }
  void TearDown() override {
    Application->Prepared().Stop();
    form.reset();
    GuiTest::TearDown();
  }

  // Turns the loop until `count` more edits wait; false if they never do.
  bool PumpUntilEditsWait(int count) {
    for (int turn = 0; turn < 1000 && Waiting("QLineEdit") < edits + count; ++turn) user::Pump();
    return Waiting("QLineEdit") == edits + count;
  }

  template <class T>
  T* Place(int top) {
    auto* control = new T(form.get());
    control->SetParent(form.get());
    control->SetBounds(10, top, 150, 40);
    control->Show();
    return control;
  }

  std::unique_ptr<TForm> form;
  // What waited before the test, left by earlier ones.
  int edits = 0, memos = 0, boxes = 0;
};

TEST_F(PreparedWidgetsTest, ControlsTakeTheWidgetsMadeAheadAndWorkAsNewOnes) {
  // Made in the order asked for: once the edits wait, the memo and the box wait too.
  TMemo::PrepareWidgets(memos + 1);
  TComboBox::PrepareWidgets(boxes + 1);
  TEdit::PrepareWidgets(edits + 2);
  ASSERT_TRUE(PumpUntilEditsWait(2));
  ASSERT_EQ(Waiting("QPlainTextEdit"), memos + 1);
  ASSERT_EQ(Waiting("QComboBox"), boxes + 1);

  auto* edit = Place<TEdit>(0);
  auto* memo = Place<TMemo>(50);
  auto* combo = Place<TComboBox>(100);
  EXPECT_EQ(Waiting("QLineEdit"), edits + 1);
  EXPECT_EQ(Waiting("QPlainTextEdit"), memos);
  EXPECT_EQ(Waiting("QComboBox"), boxes);

  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  user::TypeText(*edit, "abc");
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_EQ(changes, 3);

  user::TypeText(*memo, "first");
  ASSERT_EQ(memo->Lines().Count(), 1);
  EXPECT_EQ(memo->Lines()[0], "first");

  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->Items().Add("A");
  combo->Items().Add("B");
  user::SelectComboItem(*combo, 1);
  EXPECT_EQ(combo->Text(), "B");
}

TEST_F(PreparedWidgetsTest, NothingMoreIsMadeOnceStopped) {
  TEdit::PrepareWidgets(edits + 50);
  Application->Prepared().Stop();
  for (int turn = 0; turn < 10; ++turn) user::Pump();
  EXPECT_EQ(Waiting("QLineEdit"), edits);
  // A control still gets a widget of its own.
  EXPECT_EQ(Place<TEdit>(0)->Text(), "");
}

}  // namespace
