// The application's loop ends when the main form closes. Kept in a program of its
// own: a terminated application stays terminated.
#include <QTimer>

#include "tests/vcl/example_fixture.h"

namespace {

TEST_F(ExampleFormTest, ClosingTheMainFormEndsRun) {
  TExampleForm* main = nullptr;
  Application->CreateForm(main);
  ASSERT_EQ(Application->MainForm(), main);
  QTimer::singleShot(0, [main] {
    EXPECT_TRUE(main->Visible()) << "Run shows the main form";
    user::Click(*main->ButtonOk);
    main->Close();
  });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(main->events, (std::vector<String>{"FormCreate", "ButtonOkClick", "FormClose"}));
  EXPECT_FALSE(main->Visible());
  delete main;
  EXPECT_EQ(Application->MainForm(), nullptr);
}

}  // namespace
