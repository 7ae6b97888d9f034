// Small JPEG pictures made at test time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vcl/types.h"

// A width x height picture of one colour (0xBBGGRR).
std::vector<std::uint8_t> MakeTestJpeg(int width, int height, TColor color);
