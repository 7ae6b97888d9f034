// Byte layout of the device memory image: 32 pages of 256 bytes, the module
// pages with their header, group address, association and object tables and
// module parameters, the script header page, the parameter page and the two
// script association tables. Page byte k of a module page is device address
// 0x100 + k.
#pragma once

#include <cstddef>
#include <cstdint>

namespace project {

inline constexpr std::size_t kImagePages = 32;
inline constexpr std::size_t kImagePageSize = 256;
inline constexpr std::size_t kImageSize = kImagePages * kImagePageSize;
inline constexpr int kMaxModulePages = 27;

// Pages behind the module pages: the script header and parameter pages, then,
// with scripts, two pages of group addresses and two of script associations
// before the compiled scripts.
inline constexpr int kPagesAfterModules = 2;
inline constexpr int kScriptTablePages = 4;

namespace ModulePageOffset {
inline constexpr std::size_t Header = 0;
inline constexpr std::size_t HeaderSize = 22;
inline constexpr std::size_t Manufacturer = 4;
inline constexpr std::size_t Kind = 5;
inline constexpr std::size_t SubKind = 6;
inline constexpr std::size_t AddressCount = 22;  // 1 + the associations stored
inline constexpr std::size_t Addresses = 23;     // entry 0: the device's own address
inline constexpr std::size_t AssociationCount = 93;
inline constexpr std::size_t Associations = 94;  // pairs: address index, object index
inline constexpr std::size_t ObjectTable = 162;  // count, pointer, then descriptors
inline constexpr std::size_t Descriptors = 164;
inline constexpr std::size_t DescriptorConfig = 1;  // within a descriptor
inline constexpr std::size_t Reserved = 246;        // always 0
inline constexpr std::size_t Half = 247;            // a function group's constant 1 overwrites it

// Module parameters.
inline constexpr std::size_t BlockCodes = 79;  // four bytes per block
inline constexpr std::size_t TelegramMask = 91;
inline constexpr std::size_t DimmerSettings = 146;   // + input
inline constexpr std::size_t InputEdges = 154;       // + input
inline constexpr std::size_t BlindInputModes = 154;  // + 2 x input pair
inline constexpr std::size_t TwoByteMask = 160;
inline constexpr std::size_t ValveSampling = 204;  // + 8 x half + valve
inline constexpr std::size_t ValveAntiCalc = 212;
inline constexpr std::size_t ValveTime = 220;
inline constexpr std::size_t OutputModeMask = 248;
inline constexpr std::size_t BlindTimes = 248;  // + blind pair
inline constexpr std::size_t LongPushTime = 248;
inline constexpr std::size_t DigitalFilter = 251;
inline constexpr std::size_t InputType = 253;
inline constexpr std::size_t Constants = 247;  // two bytes each, high byte first
}  // namespace ModulePageOffset

inline constexpr std::size_t kDescriptorSize = 3;
inline constexpr std::size_t kAddressEntrySize = 2;
inline constexpr std::size_t kAssociationPairSize = 2;
inline constexpr std::size_t kBlockCodeSize = 4;
// Descriptors that fit between the object table's start and the reserved byte:
// an object index from 27 on would write into the module parameters' tail.
inline constexpr int kMaxModuleObjects =
    (ModulePageOffset::Reserved - ModulePageOffset::Descriptors) / kDescriptorSize;
static_assert(kMaxModuleObjects == 27);

// The script header page: one 8-byte slot header per used slot.
namespace ScriptHeaderPage {
inline constexpr std::size_t FirstHeader = 16;
inline constexpr std::size_t HeaderSize = 8;
}  // namespace ScriptHeaderPage

// The parameter page: runs of blob bytes, then one type code per output.
struct ParameterPageRun {
  std::size_t pageOffset;
  std::size_t blobOffset;
  std::size_t length;
};
namespace ParameterPage {
inline constexpr std::size_t OutputTypeCodes = 90;
}  // namespace ParameterPage

// The script association tables, each two pages of 256 two-byte entries.
inline constexpr std::size_t kScriptTableEntries = 256;
inline constexpr int kMaxGroupAddresses = 254;
inline constexpr int kMaxScriptAssociations = 255;
inline constexpr std::uint16_t kNoEntry = 0xFFFF;

}  // namespace project
