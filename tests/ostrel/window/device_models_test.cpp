// The device models: the counts each one has and the window geometry it takes.
#include "ostrel/project/device_models.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ostrel/window/model_layout.h"

using namespace project;

namespace {

TEST(DeviceModels, ItemIndexGivesCountsCombosAndWidth) {
  struct Case {
    int item;
    int outputs;
    int inputs;
    std::vector<int> combos;
    int width;
    std::string itemEnd;  // ModelCombo's item closes with the model's counts
  };
  const Case cases[] = {
      {0, 2, 2, {1, 2, 17, 18}, 800, " (2 Inputs - 2 Outputs)"},
      {1, 4, 6, {1, 2, 3, 4, 17, 18, 19, 20, 21, 22}, 800, " (6 Inputs - 4 Outputs)"},
      {2, 9, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 800, " (9 Outputs)"},
      {3, 12, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 930, " (12 Outputs)"},
      {4, 16, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 1220, " (16 Outputs)"},
      {5, 0, 4, {17, 18, 19, 20}, 800, " (4 Inputs)"},
      {-1, 7, 3, {}, 800, ""},  // no item: counts unchanged
      {6, 7, 3, {}, 800, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ModelCounts counts{7, 3};
    LoadModelCounts(c.item, counts);
    EXPECT_EQ(counts.OutputCount, c.outputs);
    EXPECT_EQ(counts.InputCount, c.inputs);
    EXPECT_EQ(ShownChannelCombos(c.item), c.combos);
    EXPECT_EQ(WindowWidthForModel(c.item), c.width);
    if (const auto model = ModelForIndex(c.item)) {
      EXPECT_TRUE(model->itemText.ends_with(c.itemEnd)) << model->itemText;
      EXPECT_GT(model->itemText.size(), c.itemEnd.size());  // a designation before the counts
    }
  }
}

}  // namespace
