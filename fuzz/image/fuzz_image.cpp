// Feeds outside bytes to the image builder as a project, a template or ETS3
// may hold them: the first 64 bytes choose what the window's controls show,
// the next 4,096 are the association table, the next 256 the list-B entry of
// each object record, and the rest overlays the object table and then the
// script slots. A build never writes outside the image; a built image never
// uses more pages than it has, and a refused build leaves the image as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>

#include "ostrel/project/image_builder.h"
#include "ostrel/project/script_slot.h"

using namespace project;

namespace {

constexpr std::size_t kControlBytes = 64;
constexpr std::size_t kListBBytes = 256;

// Every control shows a value picked by its identity from the seed bytes:
// combos items -1..14, edits numbers, now and then a text that is not one.
class SeededControls final : public ParameterControls {
 public:
  explicit SeededControls(std::span<const std::uint8_t> seed) : seed_(seed) {}

  int ItemIndex(const ControlId& control) const override { return Pick(control) % 16 - 1; }
  std::string Text(const ControlId& control) const override {
    const std::uint8_t value = Pick(control);
    if (value >= 0xF0) return "x";
    return std::to_string(value * (value % 2 == 0 ? 1 : 300));
  }
  bool Checked(const ControlId& control) const override { return Pick(control) & 1; }
  bool RowTicked(RowFamily, int, int) const override { return false; }
  std::string RowText(RowFamily, int, int) const override { return {}; }

 private:
  std::uint8_t Pick(const ControlId& control) const {
    if (seed_.empty()) return 0;
    const std::string key =
        std::to_string(static_cast<int>(control.value)) + "/" + std::to_string(control.index);
    return seed_[std::hash<std::string>{}(key) % seed_.size()];
  }
  std::span<const std::uint8_t> seed_;
};

class NullLog final : public MessageLog {
 public:
  void AppendLog(std::string_view) override {}
};

std::span<const std::uint8_t> Take(std::span<const std::uint8_t>& input, std::size_t size) {
  const auto part = input.first(std::min(size, input.size()));
  input = input.subspan(part.size());
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static ProjectData* const data = new ProjectData;  // its name tables are costly to build
  static DownloadImage* const image = new DownloadImage;
  std::span<const std::uint8_t> input(bytes, size);
  const SeededControls controls(Take(input, kControlBytes));

  data->blob.fillFree();
  data->associations.clear();
  const auto associations = Take(input, data->associations.bytes.size());
  std::copy(associations.begin(), associations.end(), data->associations.bytes.begin());
  data->lists.indexB.clear();
  const auto listB = Take(input, kListBBytes);
  for (std::size_t record = 0; record < listB.size(); ++record)
    data->lists.indexB.map(static_cast<long>(record) + 1, listB[record]);
  const auto table = Take(input, BlobOffset::ParameterArea);
  std::copy(table.begin(), table.end(), data->blob.bytes.begin());
  const auto slots = Take(input, kDeviceBlobSize - BlobOffset::ScriptSlots);
  std::copy(slots.begin(), slots.end(), data->blob.bytes.begin() + BlobOffset::ScriptSlots);

  image->clear();
  NullLog log;
  const std::uint16_t address = size % 7 == 0 ? kNoPhysicalAddress : 0x1105;
  const ImageSources sources{controls, address, 131};
  const ImageBuildResult result = BuildDownloadImage(*data, *image, sources, log);

  const auto unused = [&](int first) {
    return std::all_of(image->bytes.begin() + first * static_cast<int>(kImagePageSize),
                       image->bytes.end(), [](std::uint8_t b) { return b == 0xFF; });
  };
  if (result != ImageBuildResult::Built) {
    if (!unused(0)) std::abort();
    return 0;
  }
  const int pages = ImagePagesInUse(CountModulePages(*image), data->ScriptSlotCount);
  if (CountModulePages(*image) > kMaxModulePages || pages > static_cast<int>(kImagePages) ||
      !unused(pages))
    std::abort();
  return 0;
}
