// The stored layout of a dialog window that holds no controls: a hidden dialog
// frame with the window's name, class, caption and size.
#pragma once

#include "platform/vcl/vcl.h"

struct DialogFrameLayout {
  const char* name;
  const char* className;
  const char* caption;
  int width;
  int height;
};

void LoadDialogFrameLayout(TForm& form, const DialogFrameLayout& frame);
