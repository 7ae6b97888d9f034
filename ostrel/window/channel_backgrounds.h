// The band behind the channel columns and its right-hand end.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct ChannelBackgrounds {
  static const WindowPart kPart;
  TImage* Fondo = nullptr;
  TImage* FondoFinal = nullptr;
};
