// The parameter area read back for the page load: the general settings with
// their defaults and kept texts, and each channel type's parameter controls at
// the bytes the stores write.
#include "ostrel/project/parameter_load.h"

#include <gtest/gtest.h>

using namespace project;

namespace {

using Kind = ControlSetting::Kind;

using V = WindowValue;

// A value's copy as "value.index".
std::string Key(WindowValue value, int index = 0) {
  // The value is printed as its number, so the expected lines do not depend on the enumerator
  // names.
  return std::to_string(static_cast<int>(value)) + "." + std::to_string(index);
}

// "key=text", "key#item" or "key:ticked"/"key:unticked".
std::string Describe(const ControlSetting& setting) {
  const std::string name = Key(setting.control.value, setting.control.index);
  switch (setting.kind) {
    case Kind::Item:
      return name + "#" + std::to_string(setting.item);
    case Kind::Tick:
      return name + (setting.ticked ? ":ticked" : ":unticked");
    case Kind::Text:
      return name + "=" + setting.text;
  }
  // This line is reached only for a kind outside the three enumerators listed above.
  return name;
}

std::vector<std::string> Described(const std::vector<ControlSetting>& settings) {
  std::vector<std::string> lines;
  for (const ControlSetting& setting : settings) lines.push_back(Describe(setting));
  return lines;
}

TEST(ParameterLoadTest, AnUnsetBlobGivesTheDefaultsAndWritesTheFanCoilDefaultsBack) {
  DeviceBlob blob;
  const auto lines = Described(GeneralSettings(blob));
  // The order matters. It runs long push, filter, telegrams, periodic blinds and over-time; then
  // four values for each of the two fan coils; then the three constants of each of three groups.
  std::vector<std::string> expected = {
      Key(V::LongPushTime) + "=3", Key(V::DigitalFilter) + "=6", Key(V::TelegramsSent) + "=255",
      Key(V::PeriodicBlinds) + ":ticked", Key(V::BlindsOverTime) + "=255"};
  for (int fanCoil = 0; fanCoil < 2; ++fanCoil)
    for (const auto& [value, text] : {std::pair{V::FanCoilThreshold1, "5"},
                                      {V::FanCoilThreshold2, "85"},
                                      {V::FanCoilThreshold3, "192"},
                                      {V::FanCoilSwitchTime, "1"}})
      expected.push_back(Key(value, fanCoil) + "=" + text);
  for (int group = 0; group < 3; ++group)
    for (const WindowValue value : {V::Constant1, V::Constant2, V::Constant3})
      expected.push_back(Key(value, group) + "=65535");
  EXPECT_EQ(lines, expected);
  const std::uint8_t defaults[] = {5, 85, 192, 1, 5, 85, 192, 1};
  // Reading an unset blob writes the fan coil defaults back to offsets 8745 to 8752. Each fan coil
  // takes four bytes, in the order threshold 1, 2, 3 and switch time.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(blob.at(8745 + i), defaults[i]) << i;
}

// Every byte but an unset one shows as stored, 0 and 254 included, so that a
// time the user saved comes back and a Save without edits writes it again.
TEST(ParameterLoadTest, InputTimesTakeTheirDefaultOrShowTheirByte) {
  struct Case {
    std::uint8_t longPush;
    std::uint8_t filter;
    std::vector<std::string> times;
  };
  // Only 0xFF falls back to the defaults, which are 3 for long push and 6 for the filter. 0, 253
  // and 254 come back as they were stored.
  const Case cases[] = {
      {0xFF, 5, {Key(V::LongPushTime) + "=3", Key(V::DigitalFilter) + "=5"}},
      {7, 0xFF, {Key(V::LongPushTime) + "=7", Key(V::DigitalFilter) + "=6"}},
      {0, 253, {Key(V::LongPushTime) + "=0", Key(V::DigitalFilter) + "=253"}},
      {1, 254, {Key(V::LongPushTime) + "=1", Key(V::DigitalFilter) + "=254"}},
  };
  for (const Case& c : cases) {
    DeviceBlob blob;
    // The long push time sits at offset 8489 and the digital filter at 8490.
    blob.at(8489) = c.longPush;
    blob.at(8490) = c.filter;
    auto lines = Described(GeneralSettings(blob));
    // Only the first two lines, the input times, are compared.
    lines.resize(c.times.size());
    EXPECT_EQ(lines, c.times) << int(c.longPush) << " " << int(c.filter);
  }
}

TEST(ParameterLoadTest, EachTypeReadsItsOwnBytes) {
  DeviceBlob blob;
  // With `offset % 251`, bytes less than 251 apart always hold different values. A read from the
  // wrong offset therefore shows a different number unless it is off by a multiple of 251.
  for (std::size_t offset = 8192; offset < 9300; ++offset)
    blob.at(offset) = static_cast<std::uint8_t>(offset % 251);
  const auto value = [&](std::size_t offset) { return std::to_string(offset % 251); };
  struct Case {
    const char* what;
    int channel;
    ChannelType type;
    std::vector<std::string> settings;
  };
  // Channels 0 to 15 are outputs and 16 and up are inputs. Input 2 is channel 17 and reads dimmer
  // index 1. Blinds use a pair index: outputs 3 and 4 (channel 2) and inputs 3 and 4 (channel 18)
  // both use index 1. The valve on channel 14 reads its anti-calc tick from 8524. That byte holds
  // 8524 % 251 = 241, which is not 1, so the tick shows as unticked. Fan coil and None give no
  // channel settings.
  const Case cases[] = {
      {"binary output 4",
       3,
       ChannelType::Binary,
       {Key(V::BinaryMode, 3) + "#" + value(8245), Key(V::BinaryDelayOn, 3) + "=" + value(8695),
        Key(V::BinaryDelayOff, 3) + "=" + value(8711),
        Key(V::BinaryPowerUp, 3) + "#" + value(8727)}},
      {"blinds on outputs 3 and 4",
       2,
       ChannelType::Blinds,
       {Key(V::BlindTime, 1) + "=" + value(8259), Key(V::BlindPause, 1) + "=" + value(8643),
        Key(V::BlindSwitchOn, 1) + "=" + value(8651), Key(V::BlindSwitchOff, 1) + "=" + value(8659),
        Key(V::BlindReaction, 1) + "#" + value(8667)}},
      {"valve on output 15",
       14,
       ChannelType::ThermValve,
       {Key(V::ValveSampling, 14) + "#" + value(8506), Key(V::ValveAntiCalc, 14) + ":unticked",
        Key(V::ValveTime, 14) + "=" + value(8544)}},
      {"dimmer on input 2",
       17,
       ChannelType::Dimmer,
       {Key(V::DimmerResponse, 1) + "#" + value(8267),
        Key(V::DimmerIncrement, 1) + "#" + value(8283)}},
      {"blind inputs 3 and 4",
       18,
       ChannelType::Blinds,
       {Key(V::BlindInputMode, 1) + "#" + value(8331)}},
      {"fan coil", 0, ChannelType::Fancoil, {}},
      {"none", 5, ChannelType::None, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Described(ChannelParameterSettings(blob, c.channel, c.type)), c.settings) << c.what;
}

TEST(ParameterLoadTest, AValveIsAntiCalcOnlyForExactlyOne) {
  DeviceBlob blob;
  // Channel 0's anti-calc byte is at 8510. Only a byte of exactly 1 ticks it; 2 and 0 both leave
  // it unticked. It is the second setting of the three.
  for (const auto& [byte, ticked] : {std::pair{1, true}, {2, false}, {0, false}}) {
    blob.at(8510) = static_cast<std::uint8_t>(byte);
    const auto settings = ChannelParameterSettings(blob, 0, ChannelType::ThermValve);
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings[1].ticked, ticked) << byte;
  }
}

}  // namespace
