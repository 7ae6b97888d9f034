// The type of a channel: the items each channel-type combo offers by its place
// on the device, and the rule that turns the selected item into the type. The
// combos hold item indexes; every other decision is taken on the type.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace project {

inline constexpr int kOutputChannels = 16;  // channels 0..15
inline constexpr int kInputChannels = 16;   // channels 16..31
inline constexpr int kChannelCount = kOutputChannels + kInputChannels;

enum class ChannelType : std::uint8_t { None, Binary, Blinds, Fancoil, ThermValve, Dimmer };

inline constexpr bool IsOutputChannel(int channel) {
  return channel >= 0 && channel < kOutputChannels;
}
inline constexpr bool IsInputChannel(int channel) {
  return channel >= kOutputChannels && channel < kChannelCount;
}

// The small number a type is stored as: outputs 0 none, 1 binary, 2 blinds,
// 3 fan coil, 4 thermal valve; inputs 0 none, 1 binary, 2 blinds, 3 dimmer.
std::uint8_t StoredTypeCode(ChannelType type);

// One item of a channel-type combo: its text and the type it selects.
struct ChannelTypeItem {
  std::string_view text;
  ChannelType type;
};

// The items of channel `channel`'s combo, index 0 first; empty outside 0..31.
std::span<const ChannelTypeItem> ChannelTypeItems(int channel);

// The type item `itemIndex` of channel `channel`'s combo stands for; nothing
// for no selection (-1), an index past the combo's items or another channel.
std::optional<ChannelType> ChannelTypeOf(int channel, int itemIndex);

}  // namespace project
