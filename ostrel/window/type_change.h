// The channel-type change and the panels each type shows.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct TypeChange {
  explicit TypeChange(TForm1& form) : form_(form) {}
  static const WindowPart kPart;
  void ComboIOChange(TObject* Sender);
  void ShowOutputPanels(int output);
  void ShowInputPanels(int channel, int itemIndex);

 private:
  TForm1& form_;
};
