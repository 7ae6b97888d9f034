// The kinds of module a device page programs: for each its object table and
// association templates and its capacity, and the classification that places
// a communication object in a module, with the module object index it takes
// there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ostrel/project/channel_type.h"
#include "ostrel/project/object_key.h"

namespace project {

enum class ModuleType : std::uint8_t {
  BinaryOutputs,
  BlindOutputs,
  FanCoils,
  Valves,
  Inputs,
  FunctionGroup,
};

struct ModuleTemplate {
  ModuleType type;
  // Associations a page holds: one less than the capacity minus the address
  // entry 0 and the spare entry the room test keeps.
  int capacity;
  std::span<const std::uint8_t> objectTable;  // count, pointer, descriptors
  int defaultPairs;                           // (0xFE, k) pairs behind the count byte
};

// The module a page of (kind, sub-kind) programs; nothing for an object of any
// other kind, which takes no module page.
std::optional<ModuleTemplate> ModuleOf(std::uint8_t kind, std::uint8_t subKind);

// Page capacity by kind and sub-kind: 0 for a kind that has no module.
int PageCapacity(std::uint8_t kind, std::uint8_t subKind);

// The 22 bytes every module page starts with, before manufacturer, kind and
// sub-kind are written.
std::span<const std::uint8_t> ModuleHeaderTemplate();

// Where an object goes: its page type (1 or 2 for the module half of a
// channel kind, 7 + group for a function group) and its module object index.
// An input's page type also depends on its channel's type, so for inputs the
// classification gives the half and the input channel instead.
struct ObjectPlacement {
  std::uint8_t pageType = 0;
  std::uint8_t half = 0;
  int objectIndex = 0;
  std::optional<int> inputChannel;  // 0..15, inputs only
};

// Nothing for an object no module takes: an input number outside the input
// runs, a function group outside 0..2, any other kind.
std::optional<ObjectPlacement> ClassifyObject(ObjectKey key);

// The half (1 or 2) a page type stands for.
std::uint8_t HalfOfPageType(std::uint8_t pageType);
inline constexpr std::uint8_t kFirstFunctionGroupPageType = 7;

// Input modules by the type of their inputs; an input page's type is
// half + 2 x input type.
inline constexpr std::uint8_t kBinaryInputType = 0;
inline constexpr std::uint8_t kBlindInputType = 1;
inline constexpr std::uint8_t kDimmerInputType = 2;
// Nothing for an input that is not configured (or not known).
std::optional<std::uint8_t> InputModuleType(std::optional<ChannelType> type);
std::uint8_t InputPageType(std::uint8_t half, std::uint8_t inputType);
std::uint8_t InputTypeOfPage(std::uint8_t pageType);

}  // namespace project
