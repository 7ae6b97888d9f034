// The channel labels L1..L32 on the band behind the channel columns, one per channel.
#pragma once

#include <array>

#include "ostrel/project/channel_type.h"
#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct ChannelLabelBand {
  static const WindowPart kPart;
  std::array<TLabel*, project::kChannelCount> ChannelLabels{};
};
