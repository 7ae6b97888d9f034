// The band behind the channel columns: built into the program and laid out on the
// Outputs page, the band stretched and its end at its own size.
#include "tests/ostrel/main_window_fixture.h"

namespace {

class ChannelBackgroundsTest : public MainWindowTest {};

TEST_F(ChannelBackgroundsTest, TheChannelBandAndItsEndStartOnTheOutputsPage) {
  form = new TForm1(nullptr, pipe);
  for (TImage* picture : {form->channelBackgrounds.Fondo, form->channelBackgrounds.FondoFinal}) {
    SCOPED_TRACE(picture->Name());
    EXPECT_FALSE(picture->Picture().Empty());
    EXPECT_EQ(picture->Parent(), form->Outputs);
    EXPECT_EQ(picture->Picture().Height(), picture->Height());
  }
  EXPECT_TRUE(form->channelBackgrounds.Fondo->Stretch());
  EXPECT_FALSE(form->channelBackgrounds.FondoFinal->Stretch());
  EXPECT_EQ(form->channelBackgrounds.FondoFinal->Picture().Width(),
            form->channelBackgrounds.FondoFinal->Width());
  // Laid out for the largest model: the end overlaps the band's last pixels.
  EXPECT_EQ(form->channelBackgrounds.Fondo->Width(), 1210);
  EXPECT_EQ(form->channelBackgrounds.FondoFinal->Left(), 1151);
}

}  // namespace
