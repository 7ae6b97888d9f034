// Module pages of the device memory image.
#include "ostrel/project/download_image.h"

#include <algorithm>

#include "ostrel/project/module_parameters.h"
#include "ostrel/project/module_types.h"

namespace project {

namespace {

namespace Page = ModulePageOffset;

// The address byte of each default association pair that a new page gets from its module template.
constexpr std::uint8_t kDefaultPairAddress = 0xFE;

// The page's capacity, looked up by the kind and sub-kind bytes stored in the page itself.
int Capacity(std::span<const std::uint8_t, kImagePageSize> page) {
  return PageCapacity(page[Page::Kind], page[Page::SubKind]);
}

// High byte first, unlike AssociationTable's little-endian fields: 0x1203 is stored as 0x12, 0x03.
void WriteHigh16(std::span<std::uint8_t, kImagePageSize> page, std::size_t offset,
                 std::uint16_t value) {
  page[offset] = static_cast<std::uint8_t>(value >> 8);
  page[offset + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

// The sub-kind becomes the group only for a FunctionGroup page, and the input type is set only for
// an Inputs page; the other fields stay 0.
ModuleSelection SelectionOf(ModuleType type, std::uint8_t subKind, std::uint8_t pageType) {
  ModuleSelection module{type, HalfOfPageType(pageType), 0, 0};
  if (type == ModuleType::FunctionGroup) module.group = subKind;
  if (type == ModuleType::Inputs) module.inputType = InputTypeOfPage(pageType);
  return module;
}

}  // namespace

// Counting stops at the first page whose kind byte is still 0xFF from clear(), so a used page
// after a blank one is not counted.
int CountModulePages(const DownloadImage& image) {
  int pages = 0;
  while (pages < static_cast<int>(kImagePages) &&
         image.page(static_cast<std::size_t>(pages))[Page::Kind] != 0xFF)
    ++pages;
  return pages;
}

bool PageHasAssociationRoom(const DownloadImage& image, int page) {
  const auto bytes = image.page(static_cast<std::size_t>(page));
  // With a capacity of 10, a store is allowed while the count is at most 8, so at most 9
  // associations fit.
  return bytes[Page::AssociationCount] + 1 < Capacity(bytes);
}

bool PageHasAddressRoom(const DownloadImage& image, int page) {
  const auto bytes = image.page(static_cast<std::size_t>(page));
  // The address count starts at 1 and each store adds one to each count. With a capacity of 10
  // this check allows at most 8 entries, so it is the tighter of the two checks.
  return bytes[Page::AddressCount] + 1 < Capacity(bytes) - 1;
}

CreatedPage CreateModulePage(DownloadImage& image, const ModulePageInputs& inputs,
                             std::uint8_t kind, std::uint8_t subKind, std::uint8_t pageType) {
  // The new page goes at the first blank page, which keeps the module pages contiguous for
  // CountModulePages.
  const int index = CountModulePages(image);
  const auto module = ModuleOf(kind, subKind);
  // Past the page limit, or for an unknown kind and sub-kind, nothing is written and the result's
  // page stays kNoEntry.
  if (index >= kMaxModulePages || !module) return {};
  const auto page = image.page(static_cast<std::size_t>(index));

  const auto header = ModuleHeaderTemplate();
  std::copy(header.begin(), header.end(), page.begin() + Page::Header);
  page[Page::Manufacturer] = inputs.manufacturer;
  page[Page::Kind] = kind;
  page[Page::SubKind] = subKind;
  page[Page::Reserved] = 0;
  page[Page::Half] = HalfOfPageType(pageType);

  std::copy(module->objectTable.begin(), module->objectTable.end(),
            page.begin() + Page::ObjectTable);
  // Pair k is (kDefaultPairAddress, k). The association count is set to 0 below, so these pairs go
  // uncounted, and StoreAssociationInPage writes its pairs over them from pair 0 on.
  for (int k = 0; k < module->defaultPairs; ++k) {
    page[Page::Associations + kAssociationPairSize * k] = kDefaultPairAddress;
    page[Page::Associations + kAssociationPairSize * k + 1] = static_cast<std::uint8_t>(k);
  }
  CreatedPage created{static_cast<std::uint16_t>(index), {}};
  // A refused parameter edit does not stop the page: it is still returned with its index.
  created.refusal =
      WriteModuleParameters(page, SelectionOf(module->type, subKind, pageType), inputs.controls);

  // Address entry 0 is reserved: the physical address on page 0, and 0 on every other page.
  page[Page::AddressCount] = 1;
  page[Page::AssociationCount] = 0;
  WriteHigh16(page, Page::Addresses, index == 0 ? inputs.physicalAddress : 0);
  return created;
}

bool StoreAssociationInPage(DownloadImage& image, int page, int objectIndex,
                            std::uint8_t configuration, std::uint16_t groupAddress) {
  if (objectIndex < 0 || objectIndex >= kMaxModuleObjects) return false;
  // Both checks run before any byte is written, so a refused store leaves the page unchanged.
  if (!PageHasAssociationRoom(image, page) || !PageHasAddressRoom(image, page)) return false;
  const auto bytes = image.page(static_cast<std::size_t>(page));
  const std::size_t object = static_cast<std::size_t>(objectIndex);
  // Each store overwrites the descriptor byte, so the object keeps the configuration of its last
  // stored association.
  bytes[Page::Descriptors + kDescriptorSize * object + Page::DescriptorConfig] = configuration;
  const std::uint8_t addresses = bytes[Page::AddressCount];
  const std::uint8_t pairs = bytes[Page::AssociationCount];
  // The new entry's index is the current address count. On a fresh page (addresses 1, pairs 0) the
  // group address goes to entry 1, pair 0 becomes (1, objectIndex), and the counts become 2 and 1.
  WriteHigh16(bytes, Page::Addresses + kAddressEntrySize * addresses, groupAddress);
  bytes[Page::Associations + kAssociationPairSize * pairs] = addresses;
  bytes[Page::Associations + kAssociationPairSize * pairs + 1] =
      static_cast<std::uint8_t>(objectIndex);
  bytes[Page::AssociationCount] = static_cast<std::uint8_t>(pairs + 1);
  bytes[Page::AddressCount] = static_cast<std::uint8_t>(addresses + 1);
  return true;
}

}  // namespace project
