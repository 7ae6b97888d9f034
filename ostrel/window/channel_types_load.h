// The channel types and the function blocks back from the blob at a load.
#pragma once

#include "ostrel/window/window_part.h"

class TForm1;

struct ChannelTypesLoad {
  explicit ChannelTypesLoad(TForm1& form) : form_(form) {}
  static const WindowPart kPart;
  void LoadChannelTypes();

 private:
  TForm1& form_;
};
