// Form activation, window options and label captions.
#include <QWidget>
#include <memory>

#include "platform/vcl/testing/gui_test.h"

namespace {

// Shows the form with its window events written to `log`.
void ShowRecordingWindowEvents(TForm& form, std::vector<String>& log) {
  form.OnShow = [&log](TObject*) { log.push_back("show"); };
  form.OnHide = [&log](TObject*) { log.push_back("hide"); };
  form.OnActivate = [&log](TObject*) { log.push_back("activate"); };
  form.Show();
  user::Pump();
}

TEST_F(GuiTest, ShowingAFormFiresOnShowThenOnActivate) {
  TForm form(nullptr);
  std::vector<String> log;
  ShowRecordingWindowEvents(form, log);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "show");
  EXPECT_EQ(std::count(log.begin(), log.end(), "show"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "activate"), 1);
  EXPECT_TRUE(form.Active());
}

TEST_F(GuiTest, MinimizingAndRestoringFireNeitherOnHideNorOnShow) {
  TForm form(nullptr);
  std::vector<String> log;
  ShowRecordingWindowEvents(form, log);
  log.clear();
  for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowNoState}) {
    form.Widget()->setWindowState(state);
    user::Pump();
  }
  form.Hide();
  EXPECT_EQ(std::count(log.begin(), log.end(), "show"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "hide"), 1) << "only the Hide from code";
  EXPECT_FALSE(form.Visible());
}

TEST_F(GuiTest, BorderAndStayOnTopOptionsReachTheWindow) {
  struct Case {
    TFormBorderStyle border;
    TFormStyle style;
    Qt::WindowFlags expected;
  } cases[] = {{TFormBorderStyle::bsDialog, TFormStyle::fsNormal, Qt::Dialog},
               {TFormBorderStyle::bsNone, TFormStyle::fsNormal, Qt::FramelessWindowHint},
               {TFormBorderStyle::bsSizeable, TFormStyle::fsStayOnTop, Qt::WindowStaysOnTopHint}};
  for (const Case& c : cases) {
    TForm form(nullptr);
    form.SetBorderStyle(c.border);
    form.SetFormStyle(c.style);
    EXPECT_EQ(form.Widget()->windowFlags() & c.expected, c.expected);
    EXPECT_FALSE(form.Visible()) << "options do not show the form";
  }
}

TEST_F(GuiTest, LabelBreaksItsCaptionAtLineBreaks) {
  TForm form(nullptr);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetCaption("one");
  int oneLine = label->Height();
  label->SetCaption("one\r\ntwo");
  EXPECT_EQ(label->Caption(), "one\r\ntwo");
  EXPECT_GT(label->Height(), oneLine * 3 / 2) << "AutoSize fits both lines";
}

}  // namespace
