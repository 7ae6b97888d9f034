// The Save and Cancel buttons at the window's bottom right.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

struct SaveAndCloseButtons {
  static const WindowPart kPart;

  TButton* Apply = nullptr;
  TButton* Cancel = nullptr;
};
