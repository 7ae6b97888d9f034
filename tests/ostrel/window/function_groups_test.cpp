// The Logic page's function groups: every block of every group shows whole in
// the window, whatever width the device model gives it.
#include <QRect>
#include <QWidget>

#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

class FunctionGroupsTest : public MainWindowTest {};

constexpr int kLogicPage = 3;

// The control's rectangle in the form, when no parent on the way cuts it.
std::optional<QRect> UncutRectInForm(const TControl& control, const TForm& form) {
  const QWidget* widget = control.Widget();
  QRect rect(QPoint(0, 0), widget->size());
  for (; widget != form.Widget(); widget = widget->parentWidget()) {
    rect.translate(widget->pos());
    if (!QRect(QPoint(0, 0), widget->parentWidget()->size()).contains(rect)) return std::nullopt;
  }
  return rect;
}

TEST_F(FunctionGroupsTest, EveryFunctionBlockShowsWholeInEveryModelsWindow) {
  Start(PluginProject{});
  for (int model = 0; model < form->modelSelection.ModelCombo->Items().Count(); ++model) {
    user::SelectComboItem(*form->modelSelection.ModelCombo, model);
    user::ActivatePage(*form->PageControl, kLogicPage);
    for (int group = 0; group < kFunctionGroups; ++group) {
      user::ActivatePage(*form->functionGroups.AluPageControl, group);
      for (int block = 0; block < kBlocksPerGroup; ++block) {
        SCOPED_TRACE(testing::Message()
                     << "model " << model << ", group " << group << ", block " << block);
        const TControl& box =
            *form->ChannelControls.CopyControl(PanelFamily::FunctionBlockControls,
                                               BlockMember::Group, kBlocksPerGroup * group + block);
        EXPECT_TRUE(box.Showing());
        const std::optional<QRect> rect = UncutRectInForm(box, *form);
        ASSERT_TRUE(rect) << "cut off";
        // Nothing else of the window (the bands above, the buttons below) lies over it.
        for (int i = 0; i < form->ControlCount(); ++i) {
          const TControl& other = *form->Controls(i);
          if (&other == form->PageControl || !other.Visible()) continue;
          EXPECT_FALSE(rect->intersects(other.Widget()->geometry())) << other.Name();
        }
      }
    }
  }
}

}  // namespace
