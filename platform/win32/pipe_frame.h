// The frames of the Linux pipe: one SOCK_SEQPACKET datagram each, byte 0 the frame
// type, then its body. This is the contract every peer of the pipe speaks.
//   client -> server  'D' + message         (one message of at most 65,006 bytes)
//                     'R' + u32 LE size     (a read of that size is now pending)
//   server -> client  'A'                   (the server has read one message)
//                     'D' + reply bytes     (cut to the pending read's size)
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/pipe_message.h"

namespace PipeFrame {
inline constexpr std::uint8_t Data = 'D';
inline constexpr std::uint8_t ReadPending = 'R';
inline constexpr std::uint8_t Ack = 'A';

inline constexpr std::size_t TypeSize = 1;
inline constexpr std::size_t ReadSizeField = 4;  // u32 LE after the type of an 'R' frame
inline constexpr std::size_t MaxBody = kPipeMessageSize;
inline constexpr std::size_t MaxFrame = TypeSize + MaxBody;
}  // namespace PipeFrame
