// The start-up load's timers: the loader's, armed at creation or first
// activation, and the one that keeps the window painted.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

struct StartLoad {
  static const WindowPart kPart;

  TTimer* Timer2 = nullptr;  // repaints the window
  TTimer* Timer3 = nullptr;  // runs the load once on its first tick
};
