// The six device models, told apart by their numbers of outputs and inputs, in
// the order the blob's model index counts them (ModelCombo's items).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ostrel/project/device_blob.h"

namespace project {

struct DeviceModel {
  int inputs;
  int outputs;
  std::string_view itemText;  // the model's name as the model selection offers it
};

inline constexpr std::size_t kModelCount = 6;

const std::array<DeviceModel, kModelCount>& DeviceModels();

// The model of that index; nothing for any index outside the table.
std::optional<DeviceModel> ModelForIndex(int index);

// The blob's model index, made valid: an index outside the table becomes 0.
int ValidateModelIndex(DeviceBlob& blob);

// OutputCount and InputCount of the selected model.
struct ModelCounts {
  int OutputCount = 0;
  int InputCount = 0;
};

// Sets the counts from the model of `index`; any other index leaves them.
void LoadModelCounts(int index, ModelCounts& counts);

}  // namespace project
