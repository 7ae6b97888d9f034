// The channel-type items that each channel combo offers: which types fit depends
// on the channel's place (blinds take a pair, a fan coil takes outputs 1-8 or 9-16,
// dimmers and blinds on inputs take a pair).
#pragma once

#include <string_view>
#include <vector>

// Items of "Combo" + n, n = 1..32 (1..16 outputs, 17..32 inputs); none for any other n.
std::vector<std::string_view> ChannelComboItems(int n);
