// The physical-address exchange.
#include "ostrel/project/physical_address.h"

namespace project {

std::uint16_t RequestPhysicalAddress(PipeLink& link) {
  PipeMessage message(CmdGetPhysicalAddress);
  const std::size_t length = link.Exchange(message);
  // A reply too short for the payload's two address bytes, including the 0 length after a failed
  // write, gives 0xFFFF instead of being read.
  if (length < PipeOffset::Payload + PayloadSize::PhysicalAddress) return 0xFFFF;
  return message.readLe16(PipeOffset::Payload);
}

}  // namespace project
