// The channel-type item lists by place and the item-to-type rule they imply.
#include "ostrel/project/channel_type.h"

namespace project {

namespace {

using enum ChannelType;

// A fan coil takes outputs 1-3 or 9-11, so only those two places offer it; a
// blind pair starts on an even channel. Only the fan-coil places write
// "Binary " with a trailing blank, and the type is read from the item's place,
// never from its text.
constexpr ChannelTypeItem kFanCoilPlace[] = {{"<NA>", None},
                                             {"Binary ", Binary},
                                             {"Blinds", Blinds},
                                             {"Fancoil", Fancoil},
                                             {"Therm. Valve", ThermValve}};
constexpr ChannelTypeItem kPairStartOutput[] = {
    {"<NA>", None}, {"Binary", Binary}, {"Blinds", Blinds}, {"Therm. Valve", ThermValve}};
constexpr ChannelTypeItem kPairEndOutput[] = {
    {"<NA>", None}, {"Binary", Binary}, {"Therm. Valve", ThermValve}};
constexpr ChannelTypeItem kPairStartInput[] = {
    {"<NA>", None}, {"Binary", Binary}, {"Blinds", Blinds}, {"Dimmer", Dimmer}};
constexpr ChannelTypeItem kPairEndInput[] = {
    {"<NA>", None}, {"Binary", Binary}, {"Dimmer", Dimmer}};

}  // namespace

std::uint8_t StoredTypeCode(ChannelType type) {
  switch (type) {
    case None:
      return 0;
    case Binary:
      return 1;
    case Blinds:
      return 2;
    case Fancoil:
      return 3;
    case ThermValve:
      return 4;
    case Dimmer:
      return 3;
  }
  return 0;
}

std::span<const ChannelTypeItem> ChannelTypeItems(int channel) {
  if (IsOutputChannel(channel)) {
    if (channel % 8 == 0) return kFanCoilPlace;
    return channel % 2 == 0 ? std::span<const ChannelTypeItem>(kPairStartOutput)
                            : std::span<const ChannelTypeItem>(kPairEndOutput);
  }
  if (IsInputChannel(channel))
    return channel % 2 == 0 ? std::span<const ChannelTypeItem>(kPairStartInput)
                            : std::span<const ChannelTypeItem>(kPairEndInput);
  return {};
}

std::optional<ChannelType> ChannelTypeOf(int channel, int itemIndex) {
  const auto items = ChannelTypeItems(channel);
  if (itemIndex < 0 || itemIndex >= static_cast<int>(items.size())) return std::nullopt;
  return items[static_cast<std::size_t>(itemIndex)].type;
}

}  // namespace project
