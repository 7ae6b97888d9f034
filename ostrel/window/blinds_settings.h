// The General Parameters page's blinds settings: the periodic check and the
// extra time for the blinds' adjustment.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

struct BlindsSettings {
  static const WindowPart kPart;

  TCheckBox* PeriodicBlindsCheckBox = nullptr;
  TEdit* BlindsOverTime = nullptr;

  void BlindsOverTimeChange();
};
