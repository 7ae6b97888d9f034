// What the selected device model means for the window's geometry: which channel
// combos show, how wide the channel background and the window are.
#pragma once

#include <array>
#include <vector>

#include "ostrel/project/device_models.h"

struct ModelLayout {
  int fondoWidth;      // width of the channel background picture
  int fondoFinalLeft;  // left of its closing picture
  int windowWidth;
};

inline constexpr int kChannelComboCount = 32;  // Combo1..Combo16 outputs, Combo17..Combo32 inputs
inline constexpr int kFirstInputCombo = 17;

// One row per device model, in the model table's order.
const std::array<ModelLayout, project::kModelCount>& ModelLayouts();

// The numbers n of the "Combo" + n channel combos the model shows (none for no model).
std::vector<int> ShownChannelCombos(int modelIndex);

// The main window's width for the model (the start width for no model).
int WindowWidthForModel(int modelIndex);
