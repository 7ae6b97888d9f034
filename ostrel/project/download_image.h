// The device memory image and its module pages: creating a page from its
// module's templates and parameters, the room a page has left, and storing one
// association with its group address and the object's configuration byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "ostrel/project/channel_parameters.h"
#include "ostrel/project/image_layout.h"
#include "ostrel/project/parameter_controls.h"

namespace project {

struct DownloadImage {
  std::array<std::uint8_t, kImageSize> bytes;

  DownloadImage() { clear(); }
  void clear() { bytes.fill(0xFF); }

  // page must be below kImagePages.
  std::span<std::uint8_t, kImagePageSize> page(std::size_t index) {
    return std::span<std::uint8_t, kImagePageSize>(bytes.data() + index * kImagePageSize,
                                                   kImagePageSize);
  }
  std::span<const std::uint8_t, kImagePageSize> page(std::size_t index) const {
    return std::span<const std::uint8_t, kImagePageSize>(bytes.data() + index * kImagePageSize,
                                                         kImagePageSize);
  }
};

// The leading pages whose kind byte is set, at most 32.
int CountModulePages(const DownloadImage& image);

// Whether a page may take one more association, and one more address entry,
// by its kind's capacity.
bool PageHasAssociationRoom(const DownloadImage& image, int page);
bool PageHasAddressRoom(const DownloadImage& image, int page);

// What every new module page is made with besides its kind.
struct ModulePageInputs {
  std::uint16_t physicalAddress;  // entry 0 of the first page's address table
  std::uint8_t manufacturer;
  const ParameterControls& controls;
};

struct CreatedPage {
  std::uint16_t page = kNoEntry;            // kNoEntry: 27 module pages exist
  std::optional<ParameterRefusal> refusal;  // a parameter edit was refused
};

// Appends the module page of (kind, sub-kind, page type): header, object table
// and association templates, module parameters, empty tables.
CreatedPage CreateModulePage(DownloadImage& image, const ModulePageInputs& inputs,
                             std::uint8_t kind, std::uint8_t subKind, std::uint8_t pageType);

// Stores one association: the object's configuration byte in its descriptor,
// an address entry (one per association, even for an address the page holds)
// and the pair. False, with nothing stored, for an object index outside the
// page's object table or a page without room.
bool StoreAssociationInPage(DownloadImage& image, int page, int objectIndex,
                            std::uint8_t configuration, std::uint16_t groupAddress);

}  // namespace project
