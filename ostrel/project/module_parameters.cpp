// Module parameters by module type. Edits are read through the channel
// settings' field table, so a refused text is named as the Save names it.
#include "ostrel/project/module_parameters.h"

#include <string>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/function_block_codes.h"

namespace project {

namespace {

namespace Page = ModulePageOffset;
using V = WindowValue;
using Bytes = std::span<std::uint8_t, kImagePageSize>;
using Refusal = std::optional<ParameterRefusal>;

constexpr int kChannelsPerModule = 8;
constexpr int kPairsPerModule = 4;

// Half 1 covers channels 0..7 and pairs 0..3, half 2 channels 8..15 and pairs 4..7.
int FirstChannel(const ModuleSelection& module) { return kChannelsPerModule * (module.half - 1); }
int FirstPair(const ModuleSelection& module) { return kPairsPerModule * (module.half - 1); }

int Item(const ParameterControls& controls, WindowValue value, int index) {
  return controls.ItemIndex({value, index});
}

// The field of the settings table that stores copy `index` of `control`.
const ParameterField* FieldOf(const ControlId& control, int index) {
  for (const ParameterField& field : ParameterFields()) {
    if (field.value == control.value && index >= field.firstIndex && index <= field.lastIndex)
      return &field;
  }
  return nullptr;
}

// Reads an edit as its field converts it; a refusal names the field.
std::optional<std::uint16_t> ReadEdit(const ParameterControls& controls, const ControlId& control,
                                      int index, Refusal& refusal) {
  const ParameterField* field = FieldOf(control, index);
  if (!field) return std::nullopt;
  const auto value = ReadFieldValue(*field, control, controls);
  // The refusal keeps the field, the copy's index and the text as typed, so the caller can name
  // what failed.
  if (!value) refusal = ParameterRefusal{field, index, controls.Text(control)};
  return value;
}

Refusal WriteByteEdit(Bytes page, std::size_t offset, const ParameterControls& controls,
                      const ControlId& control, int index) {
  Refusal refusal;
  if (const auto value = ReadEdit(controls, control, index, refusal))
    page[offset] = static_cast<std::uint8_t>(*value & 0xFF);
  return refusal;
}

// Only outputs that are configured, whatever their type, give their mode bit.
Refusal WriteBinaryOutputs(Bytes page, const ModuleSelection& module,
                           const ParameterControls& controls) {
  std::uint8_t mask = 0;
  for (int k = 0; k < kChannelsPerModule; ++k) {
    const int output = FirstChannel(module) + k;
    const int typeItem = Item(controls, V::ChannelType, output);
    const bool normallyClosed = Item(controls, V::BinaryMode, output) == 1;
    // Bit 7 belongs to the module's first output: normally-closed outputs 0 and 2 give 0x80 | 0x20
    // = 0xA0, and an output whose type item is 0 or unselected adds no bit.
    if (typeItem > 0 && normallyClosed) mask |= static_cast<std::uint8_t>(0x80 >> k);
  }
  page[Page::OutputModeMask] = mask;
  return std::nullopt;
}

Refusal WriteBlindOutputs(Bytes page, const ModuleSelection& module,
                          const ParameterControls& controls) {
  for (int k = 0; k < kPairsPerModule; ++k) {
    const int pair = FirstPair(module) + k;
    const auto control = ControlId{V::BlindTime, pair};
    // The first blind time that does not read stops the loop, and the later pairs' bytes are left
    // as they were.
    if (auto refusal = WriteByteEdit(page, Page::BlindTimes + k, controls, control, pair))
      return refusal;
  }
  return std::nullopt;
}

// A pair of combos packed as 16 x high + low + bias; a combo without a
// selection leaves the byte unset.
void WritePacked(Bytes page, std::size_t offset, int high, int low, int bias) {
  // For example, response item 2 and increment item 3 with bias 1 give 16 x 2 + 3 + 1 = 36.
  if (high < 0 || low < 0) return;
  page[offset] = static_cast<std::uint8_t>((16 * high + low + bias) & 0xFF);
}

void WriteInputTypeBytes(Bytes page, const ModuleSelection& module,
                         const ParameterControls& controls) {
  for (int j = 0; j < kChannelsPerModule; ++j) {
    const int input = FirstChannel(module) + j;
    // The dimmer and binary settings are written for one input type at a time, each to its own
    // block of eight bytes.
    if (module.inputType == kDimmerInputType)
      WritePacked(page, Page::DimmerSettings + j, Item(controls, V::DimmerResponse, input),
                  Item(controls, V::DimmerIncrement, input), 1);
    if (module.inputType == kBinaryInputType)
      WritePacked(page, Page::InputEdges + j, Item(controls, V::RisingEdge, input),
                  Item(controls, V::FallingEdge, input), 0);
  }
  if (module.inputType != kBlindInputType) return;
  for (int k = 0; k < kPairsPerModule; ++k) {
    const int mode = Item(controls, V::BlindInputMode, FirstPair(module) + k);
    // Blind modes go to every second byte, one per pair, from the mode item's low byte.
    page[Page::BlindInputModes + 2 * k] = static_cast<std::uint8_t>(mode & 0xFF);
  }
}

Refusal WriteInputs(Bytes page, const ModuleSelection& module, const ParameterControls& controls) {
  WriteInputTypeBytes(page, module, controls);
  page[Page::InputType] = module.inputType;
  // The digital filter is not written when the long-push time is refused.
  if (auto refusal =
          WriteByteEdit(page, Page::LongPushTime, controls, ControlId{V::LongPushTime}, 0))
    return refusal;
  return WriteByteEdit(page, Page::DigitalFilter, controls, ControlId{V::DigitalFilter}, 0);
}

// The second module's three blocks lie 8 bytes later than the first's.
Refusal WriteValves(Bytes page, const ModuleSelection& module, const ParameterControls& controls) {
  // The shift is 8 x half, so for half 1 valve 0's sampling, anti-calc and time bytes are 212, 220
  // and 228, and for half 2 they are 220, 228 and 236.
  const std::size_t shift = static_cast<std::size_t>(kChannelsPerModule * module.half);
  for (int k = 0; k < kChannelsPerModule; ++k) {
    const int valve = FirstChannel(module) + k;
    const auto at = [&](std::size_t block) { return block + shift + static_cast<std::size_t>(k); };
    page[at(Page::ValveSampling)] =
        static_cast<std::uint8_t>(Item(controls, V::ValveSampling, valve) & 0xFF);
    // The checkbox is stored as 1 or 0.
    page[at(Page::ValveAntiCalc)] = controls.Checked({V::ValveAntiCalc, valve}) ? 1 : 0;
    const auto time = ControlId{V::ValveTime, valve};
    if (auto refusal = WriteByteEdit(page, at(Page::ValveTime), controls, time, valve))
      return refusal;
  }
  return std::nullopt;
}

// The telegram and two-byte masks are composed from 0: bytes left 0xFF would
// switch on every block's bits.
Refusal WriteFunctionGroup(Bytes page, const ModuleSelection& module,
                           const ParameterControls& controls) {
  const int group = module.group;
  std::uint8_t telegrams = 0;
  std::uint8_t twoBytes = 0;
  for (int block = 0; block < kBlocksPerGroup; ++block) {
    // Block b's four codes are page bytes 79 + 4b to 82 + 4b.
    const auto codes = page.subspan(Page::BlockCodes + kBlockCodeSize * block).first<kBlockCodes>();
    WriteFunctionBlockCodes(codes, group, block, controls);
    const int index = kBlocksPerGroup * group + block;
    const int telegram = Item(controls, V::BlockTelegram, index);
    // An odd telegram item sets the block's bit, so item 1 sets bit b, while item 0 and no
    // selection leave it clear.
    if (telegram > 0 && (telegram & 1)) telegrams |= static_cast<std::uint8_t>(1 << block);
    const int type = Item(controls, V::BlockType, index);
    const int format = Item(controls, V::BlockTwoByte, index);
    // Only a logic block gives its two-byte format bit: format item 1 on block 2 sets 0x04.
    if (type == static_cast<int>(FunctionBlockType::Logic) && format > 0)
      twoBytes |= static_cast<std::uint8_t>((format & 0xFF) << block);
  }
  page[Page::TelegramMask] = telegrams;
  page[Page::TwoByteMask] = twoBytes;
  constexpr WindowValue kConstantEdits[] = {V::Constant1, V::Constant2, V::Constant3};
  // Each constant is read on the group's copy of its edit and stored high byte first, so 0x1234
  // for constant 2 puts 0x12 at 249 and 0x34 at 250; a refusal stops the loop, and a constant
  // without a field is skipped.
  for (std::size_t c = 0; c < std::size(kConstantEdits); ++c) {
    Refusal refusal;
    const auto control = ControlId{kConstantEdits[c], group};
    const auto value = ReadEdit(controls, control, group, refusal);
    if (refusal) return refusal;
    if (!value) continue;
    page[Page::Constants + 2 * c] = static_cast<std::uint8_t>(*value >> 8);
    page[Page::Constants + 2 * c + 1] = static_cast<std::uint8_t>(*value & 0xFF);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ParameterRefusal> WriteModuleParameters(std::span<std::uint8_t, kImagePageSize> page,
                                                      const ModuleSelection& module,
                                                      const ParameterControls& controls) {
  // Fan-coil modules write nothing and are never refused.
  switch (module.type) {
    case ModuleType::BinaryOutputs:
      return WriteBinaryOutputs(page, module, controls);
    case ModuleType::BlindOutputs:
      return WriteBlindOutputs(page, module, controls);
    case ModuleType::FanCoils:
      return std::nullopt;
    case ModuleType::Inputs:
      return WriteInputs(page, module, controls);
    case ModuleType::Valves:
      return WriteValves(page, module, controls);
    case ModuleType::FunctionGroup:
      return WriteFunctionGroup(page, module, controls);
  }
  return std::nullopt;
}

}  // namespace project
