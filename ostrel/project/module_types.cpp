// The module templates and the object classification as tables.
#include "ostrel/project/module_types.h"

#include <array>
#include <cstddef>
#include <utility>

#include "ostrel/project/channel_object_layout.h"

namespace project {

namespace {

struct Descriptor {
  std::uint8_t pointer;
  std::uint8_t config;
  std::uint8_t type;
};

template <std::size_t N>
constexpr std::array<std::uint8_t, 2 + 3 * N> ObjectTableBytes(
    std::uint8_t pointer, const std::array<Descriptor, N>& descriptors) {
  std::array<std::uint8_t, 2 + 3 * N> bytes{};
  bytes[0] = static_cast<std::uint8_t>(N);
  bytes[1] = pointer;
  for (std::size_t i = 0; i < N; ++i) {
    bytes[2 + 3 * i] = descriptors[i].pointer;
    bytes[3 + 3 * i] = descriptors[i].config;
    bytes[4 + 3 * i] = descriptors[i].type;
  }
  return bytes;
}

constexpr Descriptor kSwitch{0x00, 0x93, 0x00};
constexpr Descriptor kStatus{0x00, 0xCB, 0x00};
constexpr Descriptor kByteCommand{0x00, 0x93, 0x07};
constexpr Descriptor kByteStatus{0x00, 0xCB, 0x07};
constexpr Descriptor kEnable{0x00, 0x9B, 0x00};

// Eight channels of a switch and a status object, then the Enable object and
// the module's byte object.
constexpr std::array<Descriptor, 18> OutputDescriptors() {
  std::array<Descriptor, 18> d{};
  for (std::size_t i = 0; i < 16; ++i) d[i] = i % 2 == 0 ? kSwitch : kStatus;
  d[16] = kEnable;
  d[17] = kByteCommand;
  return d;
}

// Four blind pairs of up, stop, position and position status.
constexpr std::array<Descriptor, 18> BlindDescriptors() {
  std::array<Descriptor, 18> d{};
  for (std::size_t pair = 0; pair < 4; ++pair) {
    d[4 * pair] = kSwitch;
    d[4 * pair + 1] = kSwitch;
    d[4 * pair + 2] = kByteCommand;
    d[4 * pair + 3] = kByteStatus;
  }
  d[16] = kEnable;
  d[17] = kByteCommand;
  return d;
}

constexpr std::array<Descriptor, 24> InputDescriptors() {
  std::array<Descriptor, 24> d{};
  d.fill(kStatus);
  return d;
}

// The function group's objects read their values from the group's RAM block.
constexpr std::array<Descriptor, 19> kFunctionGroupDescriptors{{
    {0xDB, 0xFF, 0x00}, {0xE5, 0xFF, 0x07}, {0xE4, 0xFF, 0x08}, {0xDD, 0xFF, 0x00},
    {0xE6, 0xFF, 0x07}, {0xE7, 0xFF, 0x08}, {0xE8, 0xFF, 0x00}, {0xE9, 0xFF, 0x07},
    {0xDC, 0xFF, 0x08}, {0xDF, 0xFF, 0x00}, {0xDE, 0xFF, 0x07}, {0xEA, 0xFF, 0x08},
    {0xEB, 0xFF, 0x00}, {0xD9, 0xFF, 0x07}, {0xDA, 0xDB, 0x08}, {0xE0, 0xFF, 0x00},
    {0xE1, 0xFF, 0x07}, {0xE2, 0xFF, 0x08}, {0xE3, 0xFF, 0x00},
}};

constexpr auto kOutputTable = ObjectTableBytes(0x00, OutputDescriptors());
constexpr auto kBlindTable = ObjectTableBytes(0x00, BlindDescriptors());
constexpr auto kInputTable = ObjectTableBytes(0x00, InputDescriptors());
constexpr auto kFunctionGroupTable = ObjectTableBytes(0xCE, kFunctionGroupDescriptors);
static_assert(kOutputTable.size() == 56 && kInputTable.size() == 74 &&
              kFunctionGroupTable.size() == 59);

constexpr std::uint8_t kAnySubKind = 0xFF;

struct ModuleRow {
  std::uint8_t kind;
  std::uint8_t subKind;  // kAnySubKind: the function groups 0..2
  ModuleTemplate module;
};
constexpr ModuleRow kModules[] = {
    {kChannelKind, 1, {ModuleType::BinaryOutputs, 18, kOutputTable, 18}},
    {kChannelKind, 2, {ModuleType::Inputs, 24, kInputTable, 24}},
    {kChannelKind, 3, {ModuleType::BlindOutputs, 18, kBlindTable, 18}},
    {kChannelKind, 4, {ModuleType::FanCoils, 18, kOutputTable, 18}},
    {kValveKind, 0, {ModuleType::Valves, 18, kOutputTable, 18}},
    {kFunctionBlockKind, kAnySubKind, {ModuleType::FunctionGroup, 27, kFunctionGroupTable, 18}},
};

// FF FF FF FF, manufacturer, kind, sub-kind, then the fixed BCU header; its
// bytes 17 and 18 point to the association table (0x15D) and the object table
// (0x1A2).
constexpr std::uint8_t kHeader[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x20,
                                    0xDF, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x60, 0x63,
                                    0xAE, 0x5D, 0xA2, 0xEC, 0xEC, 0xEC};

// One run of object numbers of a kind: the objects n in first..last go to
// page type `pageType` (for inputs: the half) with module object index
// n - shift; the first matching row wins. Input runs also name the input
// channel whose type decides the page.
struct ClassRow {
  std::uint8_t kind;
  std::uint8_t subKind;
  std::uint8_t first;
  std::uint8_t last;
  std::uint8_t pageType;  // the half, for inputs
  int shift;
  int channelBase;     // inputs: channel = n - channelBase, or its pair's first
  bool pairsChannels;  // inputs: the two objects of a channel pair name its first input
};
constexpr int kNoChannel = -1;
constexpr ClassRow kClasses[] = {
    {kChannelKind, 1, 0, 15, 1, 0, kNoChannel, false},
    {kChannelKind, 1, 32, 33, 1, 16, kNoChannel, false},
    {kChannelKind, 1, 0, 255, 2, 16, kNoChannel, false},
    {kChannelKind, 3, 0, 15, 1, 0, kNoChannel, false},
    {kChannelKind, 3, 16, 31, 2, 16, kNoChannel, false},
    {kChannelKind, 3, 32, 33, 1, 16, kNoChannel, false},
    {kChannelKind, 3, 60, 63, 1, 42, kNoChannel, false},
    {kChannelKind, 3, 64, 67, 2, 46, kNoChannel, false},
    {kChannelKind, 4, 0, 7, 1, 0, kNoChannel, false},
    {kChannelKind, 4, 0, 255, 2, 8, kNoChannel, false},
    {kValveKind, 0, 0, 15, 1, 0, kNoChannel, false},
    {kValveKind, 0, 0, 255, 2, 16, kNoChannel, false},
    {kChannelKind, 2, 0, 7, 1, 0, 0, false},
    {kChannelKind, 2, 8, 15, 2, 8, 0, false},
    {kChannelKind, 2, 16, 23, 1, 8, 16, true},
    {kChannelKind, 2, 24, 31, 2, 16, 16, true},
    {kChannelKind, 2, 40, 47, 1, 24, 40, false},
    {kChannelKind, 2, 48, 55, 2, 32, 40, false},
};

}  // namespace

std::optional<ModuleTemplate> ModuleOf(std::uint8_t kind, std::uint8_t subKind) {
  for (const ModuleRow& row : kModules) {
    if (row.kind != kind) continue;
    if (row.subKind == subKind || (row.subKind == kAnySubKind && subKind < kFunctionGroups))
      return row.module;
  }
  return std::nullopt;
}

int PageCapacity(std::uint8_t kind, std::uint8_t subKind) {
  const auto module = ModuleOf(kind, subKind);
  return module ? module->capacity : 0;
}

std::span<const std::uint8_t> ModuleHeaderTemplate() { return kHeader; }

std::optional<ObjectPlacement> ClassifyObject(ObjectKey key) {
  if (key.kind == kFunctionBlockKind) {
    if (key.subKind >= kFunctionGroups) return std::nullopt;
    const auto pageType = static_cast<std::uint8_t>(kFirstFunctionGroupPageType + key.subKind);
    return ObjectPlacement{pageType, pageType, key.number, std::nullopt};
  }
  for (const ClassRow& row : kClasses) {
    if (row.kind != key.kind || row.subKind != key.subKind || key.number < row.first ||
        key.number > row.last)
      continue;
    ObjectPlacement placement{row.pageType, row.pageType, key.number - row.shift, std::nullopt};
    if (row.channelBase != kNoChannel) {
      const int offset = key.number - row.channelBase;
      placement.inputChannel = row.pairsChannels ? 2 * (offset / 2) : offset;
    }
    return placement;
  }
  return std::nullopt;
}

std::uint8_t HalfOfPageType(std::uint8_t pageType) {
  if (pageType >= kFirstFunctionGroupPageType) return pageType;
  return pageType % 2 == 1 ? 1 : 2;
}

std::optional<std::uint8_t> InputModuleType(std::optional<ChannelType> type) {
  constexpr std::pair<ChannelType, std::uint8_t> kInputTypes[] = {
      {ChannelType::Binary, kBinaryInputType},
      {ChannelType::Blinds, kBlindInputType},
      {ChannelType::Dimmer, kDimmerInputType},
  };
  for (const auto& [channelType, inputType] : kInputTypes)
    if (type == channelType) return inputType;
  return std::nullopt;
}

std::uint8_t InputPageType(std::uint8_t half, std::uint8_t inputType) {
  return static_cast<std::uint8_t>(half + 2 * inputType);
}

std::uint8_t InputTypeOfPage(std::uint8_t pageType) {
  return static_cast<std::uint8_t>((pageType - 1) / 2);
}

}  // namespace project
