// The device model's change and the window's layout for the model.
#pragma once

#include "ostrel/window/window_part.h"

class TForm1;

struct ModelChange {
  explicit ModelChange(TForm1& form) : form_(form) {}
  static const WindowPart kPart;
  void ModelComboChange();
  void ShowChannelLabels();
  void LayoutChannelCombos();
  void AdjustWindowWidth();

 private:
  TForm1& form_;
};
