// Look-ups in a project and the text forms of KNX addresses.
#include "host/project.h"

#include <charconv>

namespace {
// Reads "a<sep>b<sep>c" with each part a decimal number within its limit.
std::optional<std::array<unsigned, 3>> ParseThreeParts(const std::string& text, char separator,
                                                       const std::array<unsigned, 3>& limits) {
  // Each part must begin with a digit and have at most three digits, so "1/1/1" and "001/1/1"
  // parse while "1//1", "+1/1/1", "1/1/1 " and "1/1/0001" do not.
  std::array<unsigned, 3> parts{};
  const char* position = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < 3; ++i) {
    if (i > 0) {
      if (position == end || *position != separator) return std::nullopt;
      ++position;
    }
    if (position == end || *position < '0' || *position > '9') return std::nullopt;
    const auto [next, error] = std::from_chars(position, end, parts[i]);
    // from_chars reports a number too large for unsigned as an error, and the limit caps each part
    // below its field width.
    if (error != std::errc() || parts[i] > limits[i] || next - position > 3) return std::nullopt;
    position = next;
  }
  if (position != end) return std::nullopt;
  return parts;
}
}  // namespace

// Returns the first device with the id; the pointer is valid only until devices is resized.
Device* Project::FindDevice(const std::string& id) {
  for (Device& device : devices) {
    if (device.id == id) return &device;
  }
  return nullptr;
}

const GroupAddress* Project::FindGroupAddress(std::uint16_t address) const {
  for (const GroupAddress& group : groupAddresses) {
    if (group.address == address) return &group;
  }
  return nullptr;
}

std::optional<std::uint16_t> ParseGroupAddress(const std::string& text) {
  // With the limits 31, 7 and 255 every address fits 16 bits: 31/7/255 is 65535.
  const auto parts = ParseThreeParts(text, '/', {31, 7, 255});
  if (!parts) return std::nullopt;
  // Main takes bits 15..11, middle 10..8 and sub 7..0: "1/1/1" is 2048 + 256 + 1 = 2305.
  return static_cast<std::uint16_t>((*parts)[0] << 11 | (*parts)[1] << 8 | (*parts)[2]);
}

std::string FormatGroupAddress(std::uint16_t address) {
  // Reverses ParseGroupAddress: 2305 >> 11 is 1, (2305 >> 8) & 7 is 1, 2305 & 0xFF is 1, giving
  // "1/1/1".
  return std::to_string(address >> 11) + "/" + std::to_string(address >> 8 & 7) + "/" +
         std::to_string(address & 0xFF);
}

std::optional<std::uint16_t> ParseIndividualAddress(const std::string& text) {
  const auto parts = ParseThreeParts(text, '.', {15, 15, 255});
  if (!parts) return std::nullopt;
  // Area and line take four bits each, the device eight: "1.1.5" is 4096 + 256 + 5 = 4357.
  return static_cast<std::uint16_t>((*parts)[0] << 12 | (*parts)[1] << 8 | (*parts)[2]);
}

std::string FormatIndividualAddress(std::uint16_t address) {
  return std::to_string(address >> 12) + "." + std::to_string(address >> 8 & 0xF) + "." +
         std::to_string(address & 0xFF);
}
