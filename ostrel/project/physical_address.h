// The device's individual address, asked of the plug-in before an image is
// built outside the hidden run.
#pragma once

#include <cstdint>

#include "ostrel/project/pipe_link.h"

namespace project {

// The two bytes at the reply's payload, little-endian; 0xFFFF (no address)
// when no reply came or it is too short to hold them.
std::uint16_t RequestPhysicalAddress(PipeLink& link);

}  // namespace project
