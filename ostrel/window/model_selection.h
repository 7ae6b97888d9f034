// The model selection in the header band: the combo of the device models and its label.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

struct ModelSelection {
  static const WindowPart kPart;

  TComboBox* ModelCombo = nullptr;
  TLabel* Label48 = nullptr;
};
