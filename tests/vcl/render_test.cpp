// Small forms rendered offscreen show their controls and pictures where they lie.
#include <QDir>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/vcl/qt_bridge.h"
#include "platform/vcl/testing/gui_test.h"
#include "tests/vcl/test_jpeg.h"

namespace {

// A white form of 200 x 120 and the controls put on it.
class RenderTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 120);
    form->SetColor(clWhite);
  }
  void TearDown() override {
    form.reset();
    GuiTest::TearDown();
  }
  template <class T>
  T* Put(int left, int top, int width, int height) {
    auto* control = new T(form.get());
    control->SetParent(form.get());
    control->SetBounds(left, top, width, height);
    return control;
  }
  TImage* LimePicture(int left, int top, int width, int height) {
    auto* image = Put<TImage>(left, top, width, height);
    image->SetStretch(true);
    image->Picture().LoadFromJpeg(MakeTestJpeg(8, 8, clLime));
    return image;
  }

  QImage Rendered() { return form->Widget()->grab().toImage(); }

  std::unique_ptr<TForm> form;
};

// How far apart two colours are: the sum of their channels' differences.
int Distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

TEST_F(RenderTest, FormRendersItsControlsAtTheirCoordinates) {
  auto* shape = Put<TShape>(20, 30, 40, 20);
  shape->SetBrush({clRed, TBrushStyle::bsSolid});
  shape->SetPen({clBlack, 2, TPenStyle::psSolid});
  auto* panel = Put<TPanel>(100, 10, 50, 50);
  panel->SetBevelOuter(TBevelCut::bvNone);
  panel->SetColor(clBlue);
  LimePicture(10, 70, 30, 30);
  auto* hidden = Put<TPanel>(150, 70, 40, 40);
  hidden->SetColor(clRed);
  hidden->Hide();
  form->Show();
  user::Pump();

  String path = (QDir::tempPath() + "/vcl_render_test.png").toStdString();
  ASSERT_TRUE(user::SaveFormPng(*form, path));
  QImage png(QString::fromStdString(path));
  ASSERT_EQ(png.size(), QSize(200, 120));
  struct Probe {
    const char* what;
    int x, y;
    QColor expected;
  } probes[] = {{"shape fill", 40, 40, Qt::red},
                {"shape pen", 20, 40, Qt::black},
                {"panel", 125, 35, Qt::blue},
                {"picture", 25, 85, Qt::green},
                {"form background", 80, 100, Qt::white},
                {"hidden panel", 170, 90, Qt::white}};
  for (const Probe& p : probes) {
    QColor got = png.pixelColor(p.x, p.y);
    EXPECT_LE(std::abs(got.red() - p.expected.red()) + std::abs(got.green() - p.expected.green()) +
                  std::abs(got.blue() - p.expected.blue()),
              24)
        << p.what << " at " << p.x << "," << p.y << " is " << got.name().toStdString();
  }
  QFile::remove(QString::fromStdString(path));
}

// A repaint of part of a stretched picture (under a progress bar, say) paints that
// part of the stretched picture, not the picture's unstretched corner.
TEST_F(RenderTest, StretchedPicturePaintsAnyPartOfItsArea) {
  TImage* image = LimePicture(0, 0, 200, 120);
  form->Show();
  user::Pump();

  const struct {
    QRect part;
  } parts[] = {{{0, 0, 10, 10}}, {{150, 80, 40, 30}}, {{190, 110, 10, 10}}, {{0, 0, 200, 120}}};
  for (const auto& p : parts) {
    QImage target(200, 120, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    image->Widget()->render(&target, p.part.topLeft(), QRegion(p.part));
    const QColor got = target.pixelColor(p.part.center());
    EXPECT_GT(got.green(), 200) << "part at " << p.part.x() << "," << p.part.y();
    EXPECT_LT(got.red() + got.blue(), 48) << "part at " << p.part.x() << "," << p.part.y();
  }
}

// A label that is not transparent hides what lies under it, also in the button face
// colour (a caption standing on another must not show the other through); a
// transparent one shows it.
TEST_F(RenderTest, OpaqueLabelHidesWhatLiesUnderIt) {
  const struct {
    const char* what;
    bool transparent;
    std::optional<TColor> color;
    QColor expected;
  } cases[] = {{"own colour", false, clYellow, Qt::yellow},
               {"button face", false, clBtnFace, ToQColor(clBtnFace)},
               {"parent's colour", false, std::nullopt, Qt::white},
               {"transparent", true, clBtnFace, Qt::red},
               {"transparent, no colour", true, std::nullopt, Qt::red}};
  for (const auto& c : cases) {
    auto* under = Put<TShape>(10, 10, 60, 30);
    under->SetBrush({clRed, TBrushStyle::bsSolid});
    auto* label = Put<TLabel>(0, 0, 0, 0);
    label->SetAutoSize(false);
    label->SetBounds(20, 15, 40, 20);
    if (c.color) label->SetColor(*c.color);
    label->SetTransparent(c.transparent);
    form->Show();
    user::Pump();

    const QColor got = Rendered().pixelColor(40, 25);
    EXPECT_LE(Distance(got, c.expected), 24) << c.what << ": " << got.name().toStdString();
    delete label;
    delete under;
  }
}

// A flat button on a dark face stays dark under the mouse, so its white caption stays
// readable, and still shows that the mouse is on it.
TEST_F(RenderTest, FlatButtonKeepsItsCaptionReadableUnderTheMouse) {
  form->SetColor(clNavy);
  auto* button = Put<TSpeedButton>(20, 20, 60, 40);
  button->SetFlat(true);
  button->SetCaption("Check");
  button->Font().SetColor(clWhite);
  form->Show();
  user::Pump();
  const QPoint corner(23, 23);
  const QColor atRest = Rendered().pixelColor(corner);

  user::Hover(*button);
  ASSERT_TRUE(button->Widget()->underMouse());
  const QColor hovered = Rendered().pixelColor(corner);
  EXPECT_GT(Distance(hovered, Qt::white), 3 * 255 / 2) << hovered.name().toStdString();
  EXPECT_GT(Distance(hovered, atRest), 0);
}

}  // namespace
