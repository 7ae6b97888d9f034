// The device model table and what follows from the selected model.
#include "ostrel/session/model_table.h"

// The rows follow ModelCombo's item order, so an item index is a row index; each row holds inputs,
// outputs, background width, closing picture's left, window width and item text.
const std::array<DeviceModel, 6>& ModelTable() {
  static const std::array<DeviceModel, 6> table{{
      {2, 2, 174, 146, 800, "VX-22 (2 Inputs - 2 Outputs)"},
      {6, 4, 470, 434, 800, "VX-64 (6 Inputs - 4 Outputs)"},
      {0, 9, 766, 720, 800, "VX-9 (9 Outputs)"},
      {0, 12, 914, 864, 930, "VX-12 (12 Outputs)"},
      {0, 16, 1210, 1151, 1220, "VX-16 (16 Outputs)"},
      {4, 0, 322, 286, 800, "VX-4 (4 Inputs)"},
  }};
  return table;
}

std::optional<DeviceModel> ModelForItem(int itemIndex) {
  // Any index outside 0..5, such as -1 when no item is selected, gives no model, so every caller
  // falls back to its own default.
  if (itemIndex < 0 || itemIndex >= static_cast<int>(ModelTable().size())) return std::nullopt;
  return ModelTable()[static_cast<std::size_t>(itemIndex)];
}

void LoadModelCounts(int itemIndex, ModelCounts& counts) {
  if (const auto model = ModelForItem(itemIndex)) {
    counts.OutputCount = model->outputs;
    counts.InputCount = model->inputs;
  }
}

// Outputs come first as combos 1..outputs, then inputs from kFirstInputCombo; row 1 (6 inputs, 4
// outputs) gives 1, 2, 3, 4, 17, 18, 19, 20, 21, 22.
std::vector<int> ShownChannelCombos(int itemIndex) {
  std::vector<int> shown;
  const auto model = ModelForItem(itemIndex);
  if (!model) return shown;
  for (int output = 1; output <= model->outputs; ++output) shown.push_back(output);
  for (int input = 0; input < model->inputs; ++input) shown.push_back(kFirstInputCombo + input);
  return shown;
}

int WindowWidthForModel(int itemIndex) {
  const auto model = ModelForItem(itemIndex);
  return model ? model->windowWidth : kDefaultWindowWidth;
}
