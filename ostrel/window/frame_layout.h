// The stored layout of a dialog window that holds no controls: a hidden dialog
// frame with the window's name, class, caption and size.
#pragma once

#include "platform/vcl/vcl.h"

struct FrameLayout {
  const char* name;
  const char* className;
  const char* caption;
  int width;
  int height;
};

void LoadFrameLayout(TForm& form, const FrameLayout& frame);
