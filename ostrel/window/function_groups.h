// The Logic page's three function groups, one tab each.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct FunctionGroups {
  static const WindowPart kPart;
  TPageControl* AluPageControl = nullptr;
};
