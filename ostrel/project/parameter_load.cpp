// The parameter area read back into control settings, field by field.
#include "ostrel/project/parameter_load.h"

#include <algorithm>
#include <array>

namespace project {

namespace {

using enum IndexRule;
namespace O = ParameterOffset;

// Marks a byte never written; the general settings show or store a default in its place.
constexpr std::uint8_t kUnset = 0xFF;

struct FanCoilDefault {
  std::size_t offset;
  std::uint8_t value;
};
// Offsets are fan coil 0's; fan coil 1's four bytes lie kFanCoilStep further on, and each byte
// still at 0xFF is set to its default.
constexpr std::array<FanCoilDefault, 4> kFanCoilDefaults{{{O::FanCoilThreshold1, 5},
                                                          {O::FanCoilThreshold2, 85},
                                                          {O::FanCoilThreshold3, 192},
                                                          {O::FanCoilSwitchTime, 1}}};

struct InputTime {
  std::size_t offset;
  const char* defaultText;
};
// Input times whose byte is 0xFF show this text instead of the number 255.
constexpr InputTime kInputTimes[] = {{O::LongPushTime, "3"}, {O::DigitalFilter, "6"}};

// WholeWord fields read two bytes, high byte first (0x01, 0x2C gives 300); every other conversion
// reads one byte.
std::uint16_t FieldValue(const DeviceBlob& blob, const ParameterField& field, int index) {
  const std::size_t offset = FieldOffset(field, index);
  if (field.conversion == Conversion::WholeWord)
    return static_cast<std::uint16_t>(blob.at(offset) << 8 | blob.at(offset + 1));
  return blob.at(offset);
}

// The conversion decides the shape: ItemIndex selects a combo item, Check ticks only for exactly
// 1, and any other conversion shows the value as decimal text.
ControlSetting SettingOf(const DeviceBlob& blob, const ParameterField& field, int index) {
  const std::uint16_t value = FieldValue(blob, field, index);
  ControlSetting setting;
  setting.control = FieldControl(field, index);
  switch (field.conversion) {
    case Conversion::ItemIndex:
      setting.kind = ControlSetting::Kind::Item;
      setting.item = value;
      break;
    case Conversion::Check:
      setting.kind = ControlSetting::Kind::Tick;
      setting.ticked = value == 1;
      break;
    default:
      setting.text = std::to_string(value);
      break;
  }
  return setting;
}

// Linear search by offset; a miss gives nullptr, and this file's callers expect a field for each
// offset they pass.
const ParameterField* FieldAt(std::size_t offset) {
  for (const ParameterField& field : ParameterFields())
    if (field.offset == offset) return &field;
  return nullptr;
}

// Every copy of the fields of `rule`, index by index (a fan coil's or a
// group's settings together).
void AddByIndex(const DeviceBlob& blob, IndexRule rule, std::vector<ControlSetting>& settings) {
  // last starts at -1, so a rule with no fields adds nothing. Fields with fewer copies are skipped
  // at indexes outside their own range.
  int last = -1;
  for (const ParameterField& field : ParameterFields())
    if (field.rule == rule) last = std::max(last, field.lastIndex);
  // The index is the outer loop, so all fields of copy 0 come before those of copy 1, e.g. fan
  // coil 0's thresholds and switch time before fan coil 1's.
  for (int index = 0; index <= last; ++index)
    for (const ParameterField& field : ParameterFields())
      if (field.rule == rule && index >= field.firstIndex && index <= field.lastIndex)
        settings.push_back(SettingOf(blob, field, index));
}

// The copy of a per-channel field that belongs to `channel`, if any.
std::optional<int> IndexFor(const ParameterField& field, int channel) {
  // The first copy mapped to the channel wins; a field with no copy for the channel adds no
  // setting.
  for (int index = field.firstIndex; index <= field.lastIndex; ++index)
    if (FieldChannel(field, index) == channel) return index;
  return std::nullopt;
}

}  // namespace

std::vector<ControlSetting> GeneralSettings(DeviceBlob& blob) {
  std::vector<ControlSetting> settings;
  for (const InputTime& time : kInputTimes) {
    ControlSetting setting = SettingOf(blob, *FieldAt(time.offset), 0);
    // The default is chosen by the raw byte, not the converted text, so 0 and 254 still show as
    // numbers.
    if (blob.at(time.offset) == kUnset) setting.text = time.defaultText;
    settings.push_back(setting);
  }
  for (const std::size_t offset : {O::TelegramsSent, O::PeriodicBlinds, O::BlindsOverTime}) {
    ControlSetting setting = SettingOf(blob, *FieldAt(offset), 0);
    // For tick fields, any nonzero byte ticks here, unlike SettingOf's test for exactly 1.
    if (setting.kind == ControlSetting::Kind::Tick) setting.ticked = blob.at(offset) != 0;
    settings.push_back(setting);
  }
  // The defaults are written into the blob before AddByIndex reads it, so the fan-coil settings
  // show them.
  for (std::size_t fanCoil = 0; fanCoil < 2; ++fanCoil)
    for (const FanCoilDefault& byte : kFanCoilDefaults) {
      std::uint8_t& value = blob.at(byte.offset + kFanCoilStep * fanCoil);
      if (value == kUnset) value = byte.value;
    }
  // Fan coils come first, then function groups, each copy by copy; the window applies the settings
  // in this order.
  AddByIndex(blob, FanCoil, settings);
  AddByIndex(blob, FunctionGroup, settings);
  return settings;
}

std::vector<ControlSetting> ChannelParameterSettings(const DeviceBlob& blob, int channel,
                                                     ChannelType type) {
  std::vector<ControlSetting> settings;
  for (const ParameterField& field : ParameterFields()) {
    // Only fields owned by the given type and stored in the parameters step are read; fields of
    // other store steps are left out.
    if (field.owner != type || field.store != StoreStep::Parameters) continue;
    if (const auto index = IndexFor(field, channel))
      settings.push_back(SettingOf(blob, field, *index));
  }
  return settings;
}

}  // namespace project
