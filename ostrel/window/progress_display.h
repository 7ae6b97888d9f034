// The progress bar on the bottom bar, shown while a sequence runs.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

struct ProgressDisplay {
  static const WindowPart kPart;

  TProgressBar* ProgressBar1 = nullptr;

  void StepProgress();
  void CompleteProgress();
};
