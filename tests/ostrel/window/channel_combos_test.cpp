// The channel-type combos' items and channels.
#include "tests/ostrel/main_window_fixture.h"

namespace {

class ChannelCombosTest : public MainWindowTest {};

// Combos 1 to 16 belong to outputs and 17 to 32 to inputs; combos 1 and 9 add Fancoil, odd places
// add Blinds, inputs offer Dimmer, and each Tag is the number minus one.
TEST_F(ChannelCombosTest, ChannelCombosOfferTheTypesThatFitTheirPlace) {
  Start(PluginProject{});
  using Items = std::vector<String>;
  // Only these two combos write "Binary " with a trailing blank.
  const Items fanCoilPlace{"<NA>", "Binary ", "Blinds", "Fancoil", "Therm. Valve"};
  const Items evenOutput{"<NA>", "Binary", "Therm. Valve"};
  const Items oddOutput{"<NA>", "Binary", "Blinds", "Therm. Valve"};
  const Items oddInput{"<NA>", "Binary", "Blinds", "Dimmer"};
  const Items evenInput{"<NA>", "Binary", "Dimmer"};
  for (int n = 1; n <= 32; ++n) {
    const Items& expected = n == 1 || n == 9 ? fanCoilPlace
                            : n <= 16        ? (n % 2 == 0 ? evenOutput : oddOutput)
                                             : (n % 2 == 1 ? oddInput : evenInput);
    EXPECT_EQ(Combo(n).Items().ToVector(), expected) << "Combo" << n;
    EXPECT_EQ(Combo(n).Tag(), n - 1);
  }
}

}  // namespace
