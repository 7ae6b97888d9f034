// The six device models, told apart by their numbers of outputs and inputs, in
// the order of ModelCombo's items, with the window layout each one takes.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

struct DeviceModel {
  int inputs;
  int outputs;
  int fondoWidth;      // width of the channel background picture
  int fondoFinalLeft;  // left of its closing picture
  int windowWidth;
  std::string_view itemText;  // ModelCombo's item
};

inline constexpr int kChannelComboCount = 32;  // Combo1..Combo16 outputs, Combo17..Combo32 inputs
inline constexpr int kFirstInputCombo = 17;
inline constexpr int kDefaultWindowWidth = 800;

const std::array<DeviceModel, 6>& ModelTable();

// The model of ModelCombo's item index; nothing for no item or any other index.
std::optional<DeviceModel> ModelForItem(int itemIndex);

// OutputCount and InputCount of the selected model.
struct ModelCounts {
  int OutputCount = 0;
  int InputCount = 0;
};

// Sets the counts from the model of `itemIndex`; any other index leaves them.
void LoadModelCounts(int itemIndex, ModelCounts& counts);

// The numbers n of the "Combo" + n channel combos the model shows (none for no model).
std::vector<int> ShownChannelCombos(int itemIndex);

// The main window's width for the model (800 for no model).
int WindowWidthForModel(int itemIndex);
