// The channel labels on the band behind the channel columns: their captions,
// their places over the columns, and which of them the loaded model shows.
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

class ChannelLabelsTest : public MainWindowTest {};

constexpr int kPageFrame = 2;  // a page's client area inside the page control

TLabel& ChannelLabel(TForm1& form, int n) {
  return *form.RequireComponent<TLabel>("L" + std::to_string(n));
}

TEST_F(ChannelLabelsTest, EachLabelNamesItsChannelOverItsColumn) {
  Start(PluginProject{});
  const TLabel& o1 = ChannelLabel(*form, 1);
  const TLabel& i1 = ChannelLabel(*form, 17);
  for (int n = 1; n <= 32; ++n) {
    SCOPED_TRACE(n);
    const bool output = n <= 16;
    const int channel = output ? n - 1 : n - 17;
    const TLabel& label = ChannelLabel(*form, n);
    EXPECT_EQ(label.Caption(), (output ? "O" : "I") + std::to_string(channel + 1));
    EXPECT_EQ(label.Parent(), form->Outputs);
    const auto* group =
        output ? form->ChannelControls.Copy<TControl>(PanelFamily::BinaryOutputPanels,
                                                      BinaryOutputMember::OutputsGroup, channel)
               : form->ChannelControls.Copy<TControl>(PanelFamily::BinaryInputPanels,
                                                      BinaryInputMember::OutputsGroup, channel);
    EXPECT_EQ(label.Left(), group->Left());
    EXPECT_EQ(label.Width(), group->Width());
    // The combo of the channel stands in the same column, above the page.
    EXPECT_EQ(Combo(n).Left(), form->PageControl->Left() + kPageFrame + label.Left());
    // Outputs in the band's upper row, inputs in its lower one, all within it.
    EXPECT_EQ(label.Top(), output ? o1.Top() : i1.Top());
    EXPECT_GE(label.Top(), form->channelBackgrounds.Fondo->Top());
    EXPECT_LE(label.Top() + label.Height(),
              form->channelBackgrounds.Fondo->Top() + form->channelBackgrounds.Fondo->Height());
  }
  EXPECT_GE(i1.Top(), o1.Top() + o1.Height());
}

TEST_F(ChannelLabelsTest, TheLoadShowsTheLabelsOfTheStoredModel) {
  PluginProject project;
  project.blob->at(BlobOffset::ModelIndex) = 1;  // 6 inputs, 4 outputs
  Start(project);
  for (int n = 1; n <= 32; ++n)
    EXPECT_EQ(ChannelLabel(*form, n).Visible(), n <= 4 || (n >= 17 && n <= 22)) << "L" << n;
}

}  // namespace
