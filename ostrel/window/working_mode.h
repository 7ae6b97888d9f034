// The working mode below the pages and the output types it reads.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct WorkingMode {
  explicit WorkingMode(TForm1& form) : form_(form) {}
  static const WindowPart kPart;
  TComboBox* ComboBox15 = nullptr;
  TLabel* Label56 = nullptr;
  void ComboBox15Change();
  void ApplyWorkingMode();
  void ShowScriptObjectControls(bool visible);
  // 1 binary output, 2 blinds, 3 fan coil, 4 thermal valve, 0 none.
  int GetOutputType(int output) const;

 private:
  TForm1& form_;
};
