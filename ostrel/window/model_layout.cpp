// The window geometry of each device model.
#include "ostrel/window/model_layout.h"

#include "ostrel/window/window_style.h"

// Rows follow the model index order and give the background width, the closing picture's left and
// the window width; for example, the fourth model widens the window to 930.
const std::array<ModelLayout, project::kModelCount>& ModelLayouts() {
  static const std::array<ModelLayout, project::kModelCount> table{{
      {174, 146, 800},
      {470, 434, 800},
      {766, 720, 800},
      {914, 864, 930},
      {1210, 1151, 1220},
      {322, 286, 800},
  }};
  return table;
}

// Outputs take combos from 1 and inputs from kFirstInputCombo: 2 outputs and 4 inputs give 1, 2,
// 17, 18, 19, 20.
std::vector<int> ShownChannelCombos(int modelIndex) {
  std::vector<int> shown;
  const auto model = project::ModelForIndex(modelIndex);
  if (!model) return shown;
  for (int output = 1; output <= model->outputs; ++output) shown.push_back(output);
  for (int input = 0; input < model->inputs; ++input) shown.push_back(kFirstInputCombo + input);
  return shown;
}

int WindowWidthForModel(int modelIndex) {
  // An index that ModelForIndex rejects gets kStartWidth instead of a table row.
  if (!project::ModelForIndex(modelIndex)) return kStartWidth;
  return ModelLayouts()[static_cast<std::size_t>(modelIndex)].windowWidth;
}
