// A small form rendered to PNG shows its controls at their coordinates.
#include <QDir>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/vcl/testing/gui_test.h"
#include "tests/vcl/test_jpeg.h"

namespace {

TEST_F(GuiTest, FormRendersItsControlsAtTheirCoordinates) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 120);
  form.SetColor(clWhite);
  auto* shape = new TShape(&form);
  shape->SetParent(&form);
  shape->SetBounds(20, 30, 40, 20);
  shape->SetBrush({clRed, TBrushStyle::bsSolid});
  shape->SetPen({clBlack, 2, TPenStyle::psSolid});
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(100, 10, 50, 50);
  panel->SetBevelOuter(TBevelCut::bvNone);
  panel->SetColor(clBlue);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(10, 70, 30, 30);
  image->SetStretch(true);
  image->Picture().LoadFromJpeg(MakeTestJpeg(8, 8, clLime));
  auto* hidden = new TPanel(&form);
  hidden->SetParent(&form);
  hidden->SetBounds(150, 70, 40, 40);
  hidden->SetColor(clRed);
  hidden->Hide();
  form.Show();
  user::Pump();

  String path = (QDir::tempPath() + "/vcl_render_test.png").toStdString();
  ASSERT_TRUE(user::SaveFormPng(form, path));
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
TEST_F(GuiTest, StretchedPicturePaintsAnyPartOfItsArea) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 120);
  form.SetColor(clWhite);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(0, 0, 200, 120);
  image->SetStretch(true);
  image->Picture().LoadFromJpeg(MakeTestJpeg(8, 8, clLime));
  form.Show();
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

}  // namespace
