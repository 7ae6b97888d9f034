// Feeds outside bytes to the template reader as a file in a private folder: a
// file of any length is loaded (only a whole blob may change the blob), then the
// loaded blob's model index and object names are read. The first byte picks
// whether the rest is written as it is or padded with 0xFF to a whole template.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ostrel/project/device_models.h"
#include "ostrel/project/templates.h"

using namespace project;

namespace {

// A private folder for the input file, removed at exit.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("fuzz-templates-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    path = folder.string() + "/";
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string content(reinterpret_cast<const char*>(bytes + 1), size - 1);
  if (bytes[0] & 1) content.resize(kDeviceBlobSize, '\xff');
  static const ScratchFolder folder;
  std::ofstream(folder.path + "input.Tavrintmplt", std::ios::binary | std::ios::trunc) << content;

  DeviceBlob blob;
  const DeviceBlob before = blob;
  const TemplateResult result = LoadTemplate(folder.path, "input.Tavrintmplt", blob);
  if (result.ok != (content.size() == kDeviceBlobSize)) std::abort();
  if (!result.ok) {
    if (blob.bytes != before.bytes || result.error.empty()) std::abort();
    return 0;
  }
  ValidateModelIndex(blob);
  for (std::size_t slot = 0; slot < kObjectSlotCount; ++slot)
    if (blob.record(slot).name().size() >= kObjectRecordSize) std::abort();
  return 0;
}
