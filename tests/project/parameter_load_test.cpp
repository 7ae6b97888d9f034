// The parameter area read back for the page load: the general settings with
// their defaults and kept texts, and each channel type's parameter controls at
// the bytes the stores write.
#include "ostrel/project/parameter_load.h"

#include <gtest/gtest.h>

namespace {

using Kind = ControlSetting::Kind;

// "name=text", "name#item" or "name:ticked"/"name:unticked", copies as
// "family.member.index".
std::string Describe(const ControlSetting& setting) {
  const ControlId& id = setting.control;
  std::string name = id.family ? std::to_string(static_cast<int>(*id.family)) + "." +
                                     std::to_string(id.member) + "." + std::to_string(id.index)
                               : id.name;
  switch (setting.kind) {
    case Kind::Item:
      return name + "#" + std::to_string(setting.item);
    case Kind::Tick:
      return name + (setting.ticked ? ":ticked" : ":unticked");
    case Kind::Text:
      return name + "=" + setting.text;
  }
  return name;
}

std::vector<std::string> Described(const std::vector<ControlSetting>& settings) {
  std::vector<std::string> lines;
  for (const ControlSetting& setting : settings) lines.push_back(Describe(setting));
  return lines;
}

std::string Copy(PanelFamily family, int member, int index) {
  return std::to_string(static_cast<int>(family)) + "." + std::to_string(member) + "." +
         std::to_string(index);
}

TEST(ParameterLoadTest, AnUnsetBlobGivesTheDefaultsAndWritesTheFanCoilDefaultsBack) {
  DeviceBlob blob;
  const auto lines = Described(GeneralSettings(blob));
  const PanelFamily fc = PanelFamily::FanCoilPanels;
  const PanelFamily constants = PanelFamily::FunctionGroupConstants;
  std::vector<std::string> expected = {"Edit_InputsLongPushTime=3", "Edit_InputsDigitalFilter=6",
                                       "EditTelegramsSend=255", "PeriodicBlindsCheckBox:ticked",
                                       "BlindsOverTime=255"};
  for (int fanCoil = 0; fanCoil < 2; ++fanCoil)
    for (const auto& [member, text] : {std::pair{FanCoilMember::Threshold1Edit, "5"},
                                       {FanCoilMember::Threshold2Edit, "85"},
                                       {FanCoilMember::Threshold3Edit, "192"},
                                       {FanCoilMember::SwitchTimeEdit, "1"}})
      expected.push_back(Copy(fc, member, fanCoil) + "=" + text);
  for (int group = 0; group < 3; ++group)
    for (const int member : {ConstantMember::Edit1, ConstantMember::Edit2, ConstantMember::Edit3})
      expected.push_back(Copy(constants, member, group) + "=65535");
  EXPECT_EQ(lines, expected);
  const std::uint8_t defaults[] = {5, 85, 192, 1, 5, 85, 192, 1};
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
  const Case cases[] = {
      {0xFF, 5, {"Edit_InputsLongPushTime=3", "Edit_InputsDigitalFilter=5"}},
      {7, 0xFF, {"Edit_InputsLongPushTime=7", "Edit_InputsDigitalFilter=6"}},
      {0, 253, {"Edit_InputsLongPushTime=0", "Edit_InputsDigitalFilter=253"}},
      {1, 254, {"Edit_InputsLongPushTime=1", "Edit_InputsDigitalFilter=254"}},
  };
  for (const Case& c : cases) {
    DeviceBlob blob;
    blob.at(8489) = c.longPush;
    blob.at(8490) = c.filter;
    auto lines = Described(GeneralSettings(blob));
    lines.resize(c.times.size());
    EXPECT_EQ(lines, c.times) << int(c.longPush) << " " << int(c.filter);
  }
}

TEST(ParameterLoadTest, EachTypeReadsItsOwnBytes) {
  DeviceBlob blob;
  for (std::size_t offset = 8192; offset < 9300; ++offset)
    blob.at(offset) = static_cast<std::uint8_t>(offset % 251);
  const auto value = [&](std::size_t offset) { return std::to_string(offset % 251); };
  using PF = PanelFamily;
  struct Case {
    const char* what;
    int channel;
    ChannelType type;
    std::vector<std::string> settings;
  };
  const Case cases[] = {
      {"binary output 4",
       3,
       ChannelType::Binary,
       {Copy(PF::BinaryOutputPanels, BinaryOutputMember::ModeCombo, 3) + "#" + value(8245),
        Copy(PF::BinaryOutputPanels, BinaryOutputMember::DelayOnEdit, 3) + "=" + value(8695),
        Copy(PF::BinaryOutputPanels, BinaryOutputMember::DelayOffEdit, 3) + "=" + value(8711),
        Copy(PF::BinaryOutputPanels, BinaryOutputMember::PowerUpCombo, 3) + "#" + value(8727)}},
      {"blinds on outputs 3 and 4",
       2,
       ChannelType::Blinds,
       {Copy(PF::BlindOutputPanels, BlindOutputMember::TimeEdit, 1) + "=" + value(8259),
        Copy(PF::BlindOutputPanels, BlindOutputMember::PauseEdit, 1) + "=" + value(8643),
        Copy(PF::BlindOutputPanels, BlindOutputMember::SwitchOnEdit, 1) + "=" + value(8651),
        Copy(PF::BlindOutputPanels, BlindOutputMember::SwitchOffEdit, 1) + "=" + value(8659),
        Copy(PF::BlindOutputPanels, BlindOutputMember::ReactionCombo, 1) + "#" + value(8667)}},
      {"valve on output 15",
       14,
       ChannelType::ThermValve,
       {Copy(PF::ValvePanels, ValveMember::SamplingCombo, 14) + "#" + value(8506),
        Copy(PF::ValvePanels, ValveMember::AntiCalcCheck, 14) + ":unticked",
        Copy(PF::ValvePanels, ValveMember::AntiCalcTimeEdit, 14) + "=" + value(8544)}},
      {"dimmer on input 2",
       17,
       ChannelType::Dimmer,
       {Copy(PF::DimmerInputPanels, DimmerInputMember::ResponseCombo, 1) + "#" + value(8267),
        Copy(PF::DimmerInputPanels, DimmerInputMember::IncrementCombo, 1) + "#" + value(8283)}},
      {"blind inputs 3 and 4",
       18,
       ChannelType::Blinds,
       {Copy(PF::BlindInputPanels, BlindInputMember::ModeCombo, 1) + "#" + value(8331)}},
      {"fan coil", 0, ChannelType::Fancoil, {}},
      {"none", 5, ChannelType::None, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Described(ChannelParameterSettings(blob, c.channel, c.type)), c.settings) << c.what;
}

TEST(ParameterLoadTest, AValveIsAntiCalcOnlyForExactlyOne) {
  DeviceBlob blob;
  for (const auto& [byte, ticked] : {std::pair{1, true}, {2, false}, {0, false}}) {
    blob.at(8510) = static_cast<std::uint8_t>(byte);
    const auto settings = ChannelParameterSettings(blob, 0, ChannelType::ThermValve);
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings[1].ticked, ticked) << byte;
  }
}

}  // namespace
