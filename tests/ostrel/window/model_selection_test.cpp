// The model selection's items.
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

class ModelSelectionTest : public MainWindowTest {};

// The combo's items must equal each DeviceModels() entry's itemText in table order, and the label
// beside the combo must read "Model selection".
TEST_F(ModelSelectionTest, ModelComboOffersTheSixModelsInTheTablesOrder) {
  Start(PluginProject{});
  std::vector<String> models;
  for (const DeviceModel& model : DeviceModels()) models.emplace_back(model.itemText);
  EXPECT_EQ(form->modelSelection.ModelCombo->Items().ToVector(), models);
  EXPECT_EQ(form->modelSelection.Label48->Caption(), "Model selection");
}

}  // namespace
