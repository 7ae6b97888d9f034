// Form activation, window options and label captions.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>
#include <memory>

#include "platform/vcl/testing/gui_test.h"
#include "platform/vcl/window_system.h"

namespace {

// Shows the form with its window events written to `log`.
void ShowRecordingWindowEvents(TForm& form, std::vector<String>& log) {
  form.OnShow = [&log](TObject*) { log.push_back("show"); };
  form.OnHide = [&log](TObject*) { log.push_back("hide"); };
  form.OnActivate = [&log](TObject*) { log.push_back("activate"); };
  // The handlers are set before Show so the first show and activation are recorded. Pump delivers
  // the activation, which arrives through the event loop.
  form.Show();
  user::Pump();
}

TEST_F(GuiTest, ShowingAFormFiresOnShowThenOnActivate) {
  TForm form(nullptr);
  std::vector<String> log;
  ShowRecordingWindowEvents(form, log);
  // Other entries may appear. The test checks only that "show" comes first and that "show" and
  // "activate" each occur exactly once.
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
  // Minimizing and then restoring through the widget's window state, with a pump after each,
  // stands in for the user. Neither change may be reported as a hide or a show.
  for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowNoState}) {
    form.Widget()->setWindowState(state);
    user::Pump();
  }
  // The Hide from code is the single hide expected, which proves the handler is still connected.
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
    // Masking with the expected flag checks only that this flag is set, since the window system
    // may add others.
    EXPECT_EQ(form.Widget()->windowFlags() & c.expected, c.expected);
    EXPECT_FALSE(form.Visible()) << "options do not show the form";
  }
}

TEST_F(GuiTest, LabelBreaksItsCaptionAtLineBreaks) {
  TForm form(nullptr);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetCaption("one");
  // AutoSize fits the label to its caption, so the one-line height serves as the baseline.
  int oneLine = label->Height();
  label->SetCaption("one\r\ntwo");
  EXPECT_EQ(label->Caption(), "one\r\ntwo");
  // The threshold is one and a half lines. With oneLine 16, for example, 16 * 3 / 2 is 24, so two
  // lines must measure above 24, which leaves room for margins but fails if only one line was
  // fitted.
  EXPECT_GT(label->Height(), oneLine * 3 / 2) << "AutoSize fits both lines";
}

TEST_F(GuiTest, TranslucentCentredWindowWithoutCloseBox) {
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsToolWindow);
  // Clearing every border icon must show up as CustomizeWindowHint without WindowCloseButtonHint.
  form.SetBorderIcons(0);
  form.SetAlphaBlend(true);
  // The value 220 of 255 is expected as an opacity of 220 / 255.0, about 0.863, within 0.01.
  form.SetAlphaBlendValue(220);
  form.SetPosition(TPosition::poScreenCenter);
  form.SetBounds(0, 0, 430, 406);
  const Qt::WindowFlags flags = form.Widget()->windowFlags();
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  // Translucent where the window system draws it (always off-screen), else opaque.
  EXPECT_NEAR(form.Widget()->windowOpacity(), WindowSystemDrawsTranslucency() ? 220 / 255.0 : 1.0,
              0.01);
  form.Show();
  user::Pump();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // poScreenCenter centres the form in the primary screen's available area. For example, an area
  // at x 0 and 1920 wide gives a left of (1920 - 430) / 2 = 745.
  EXPECT_EQ(form.Left(), area.x() + (area.width() - 430) / 2);
  EXPECT_EQ(form.Top(), area.y() + (area.height() - 406) / 2);
  // Turning AlphaBlend off restores opacity 1.0 even though AlphaBlendValue still holds 220.
  form.SetAlphaBlend(false);
  EXPECT_EQ(form.Widget()->windowOpacity(), 1.0);
}

// What the screen shows where a translucent, frameless, stay-on-top form lies:
// its content, never a black rectangle, on any window system that can grab it.
TEST_F(GuiTest, ATranslucentFormShowsItsContentOnTheScreen) {
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetFormStyle(TFormStyle::fsStayOnTop);
  form.SetAlphaBlend(true);
  form.SetAlphaBlendValue(240);
  form.SetBounds(40, 40, 240, 120);
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  memo->SetBounds(0, 0, 240, 120);
  memo->SetColor(clWhite);
  memo->SetText("enciende O1;\r\nespera 10;");
  form.Show();
  user::Pump();
  // grabWindow with window id 0 grabs that rectangle of the whole screen, so the test sees the
  // blended result as shown. A null image means grabbing is impossible here, and the test is
  // skipped rather than failed.
  QScreen* screen = form.Widget()->screen();
  const QImage shot =
      screen->grabWindow(0, form.Left(), form.Top(), form.Width(), form.Height()).toImage();
  if (shot.isNull()) GTEST_SKIP() << "this window system lets nobody grab the screen";
  // Counts pixels brighter than mid-grey. For the 240 x 120 form that is 28800 pixels, so more
  // than 14400 must be light.
  int light = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (qGray(shot.pixel(x, y)) > 128) ++light;
  EXPECT_GT(light, shot.width() * shot.height() / 2) << "the white memo reaches the screen";
}

TEST_F(GuiTest, TabKeyTypesATabOnlyInAMemoThatWantsTabs) {
  TForm form(nullptr);
  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  auto* other = new TEdit(&form);
  other->SetParent(&form);
  form.Show();
  user::Pump();
  // The expected text "ab" shows that the tab was not inserted into the memo.
  user::TypeText(*memo, "a\tb");
  EXPECT_EQ(memo->Text(), "ab") << "without WantTabs the tab moves the focus on";
  memo->SetWantTabs(true);
  // bsNone must reach the widget as QFrame::NoFrame on its frame shape.
  memo->SetBorderStyle(TBorderStyle::bsNone);
  user::TypeText(*memo, "a\tb");
  EXPECT_EQ(memo->Text(), "a\tb");
  EXPECT_EQ(static_cast<QPlainTextEdit*>(memo->Widget())->frameShape(), QFrame::NoFrame);
}

TEST_F(GuiTest, EnterPressesTheDefaultButtonOfTheActiveWindow) {
  TForm form(nullptr);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  int clicks = 0;
  button->OnClick = [&clicks](TObject*) { ++clicks; };
  form.Show();
  user::Pump();
  // '\r' stands for Enter in the edit. With no default button, nothing is clicked.
  user::TypeText(*edit, "x\r", false);
  EXPECT_EQ(clicks, 0) << "not a default button yet";
  button->SetDefault(true);
  user::TypeText(*edit, "y\r", false);
  // Only the Enter pressed while Default is true clicks. Clearing Default stops it, so clicks
  // stays at 1.
  EXPECT_EQ(clicks, 1);
  button->SetDefault(false);
  user::TypeText(*edit, "\r", false);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
