// The device model table and the counts that follow from the selected model.
#include "ostrel/project/device_models.h"

namespace project {

const std::array<DeviceModel, kModelCount>& DeviceModels() {
  static const std::array<DeviceModel, kModelCount> table{{
      {2, 2, "VX-22 (2 Inputs - 2 Outputs)"},
      {6, 4, "VX-64 (6 Inputs - 4 Outputs)"},
      {0, 9, "VX-9 (9 Outputs)"},
      {0, 12, "VX-12 (12 Outputs)"},
      {0, 16, "VX-16 (16 Outputs)"},
      {4, 0, "VX-4 (4 Inputs)"},
  }};
  return table;
}

std::optional<DeviceModel> ModelForIndex(int index) {
  if (index < 0 || index >= static_cast<int>(kModelCount)) return std::nullopt;
  return DeviceModels()[static_cast<std::size_t>(index)];
}

// The repaired index is written back into the blob, not just returned, so a stored 7 becomes a
// stored 0.
int ValidateModelIndex(DeviceBlob& blob) {
  std::uint8_t& model = blob.at(BlobOffset::ModelIndex);
  // The byte is unsigned, so only the upper bound needs a check.
  if (model >= kModelCount) model = 0;
  return model;
}

// An index of -1 or 6 keeps the previous model's counts; index 2 (VX-9, {0, 9}) gives OutputCount
// 9 and InputCount 0.
void LoadModelCounts(int index, ModelCounts& counts) {
  if (const auto model = ModelForIndex(index)) {
    counts.OutputCount = model->outputs;
    counts.InputCount = model->inputs;
  }
}

}  // namespace project
