// The range checks that keep the numeric parameter edits whole numbers as they
// are typed.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

struct ParameterChecks {
  static const WindowPart kPart;
  static constexpr int kByteLimit = 255;
  static constexpr int kWordLimit = 65535;

  // A text that is no whole number from 0 to the limit becomes "0" at once;
  // the "0" set here passes the check when the edit's change fires again.
  static void KeepWholeNumber(TObject* sender, int limit);
};
