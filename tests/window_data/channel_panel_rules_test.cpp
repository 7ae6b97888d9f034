// The panels and combos a channel's type shows and hides, and the columns its
// combo spans.
#include "ostrel/window/channel_panel_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ostrel/project/channel_object_layout.h"

using namespace project;

namespace {

using enum ChannelType;

TEST(ChannelPanelRulesTest, PanelsFollowTypeAndModel) {
  using PT = PanelTarget;
  using PA = PanelAction;
  // Blinds on O15 of 16 outputs: O16's combo hidden and cleared, pair 7 shown.
  const auto blinds = OutputPanelChanges(14, Blinds, 16);
  EXPECT_NE(std::find(blinds.begin(), blinds.end(), PanelChange{PT::Combo, 15, PA::HideAndClear}),
            blinds.end());
  EXPECT_NE(std::find(blinds.begin(), blinds.end(), PanelChange{PT::BlindGroup, 7, PA::Show}),
            blinds.end());
  // Fancoil on O1: combos of O2, O3 cleared, O4 shown, fan coil 0 shown.
  const auto fanCoil = OutputPanelChanges(0, Fancoil, 4);
  for (const PanelChange change :
       {PanelChange{PT::Combo, 1, PA::HideAndClear}, PanelChange{PT::Combo, 2, PA::HideAndClear},
        PanelChange{PT::Combo, 3, PA::Show}, PanelChange{PT::FanCoilGroup, 0, PA::Show}})
    EXPECT_NE(std::find(fanCoil.begin(), fanCoil.end(), change), fanCoil.end());
  // <NA> on O1 of 2 outputs: O2's combo shows, O3's hides.
  const auto none = OutputPanelChanges(0, None, 2);
  EXPECT_NE(std::find(none.begin(), none.end(), PanelChange{PT::Combo, 1, PA::Show}), none.end());
  EXPECT_NE(std::find(none.begin(), none.end(), PanelChange{PT::Combo, 2, PA::Hide}), none.end());
  // Blinds on I1: I2's combo (channel 17) cleared, blind-input pair 0 shown.
  const auto inputBlinds = InputPanelChanges(0, Blinds, 6);
  EXPECT_NE(std::find(inputBlinds.begin(), inputBlinds.end(),
                      PanelChange{PT::Combo, 17, PA::HideAndClear}),
            inputBlinds.end());
  // Nothing past the tables: a dimmer on I16 shows no 17th input.
  for (const PanelChange& change : InputPanelChanges(15, Dimmer, 16))
    EXPECT_TRUE(change.target != PT::Combo || change.index < kChannelCount);
  EXPECT_TRUE(OutputPanelChanges(0, std::nullopt, 16).empty());
}

TEST(ChannelPanelRulesTest, CombosSpanTheirTypesColumns) {
  EXPECT_EQ(ChannelComboWidth(None), 73);
  EXPECT_EQ(ChannelComboWidth(Binary), 73);
  EXPECT_EQ(ChannelComboWidth(Dimmer), 73);
  EXPECT_EQ(ChannelComboWidth(ThermValve), 73);
  EXPECT_EQ(ChannelComboWidth(Blinds), 146);
  EXPECT_EQ(ChannelComboWidth(Fancoil), 219);
  EXPECT_EQ(ChannelComboWidth(std::nullopt), std::nullopt);
}

}  // namespace
