// Feeds outside bytes to the script slots as a project or a template may hold
// them: the first 16 bytes give the outputs' types, the rest overlays the
// object table and then the slot area. The scripts are loaded, stored and
// loaded again; a second store must give the bytes of the first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ostrel/project/script_store.h"

using namespace project;

namespace {

ScriptMemoTexts TextsOf(const ScriptLoadResult& loaded,
                        const std::array<ChannelType, kOutputChannels>& types) {
  ScriptMemoTexts texts{};
  for (std::size_t output = 0; output < texts.size(); ++output) {
    texts[output].type = types[output];
    for (std::size_t memo = 0; memo < kScriptMemoCount; ++memo)
      texts[output].texts[memo] = loaded.outputs[output][memo].text;
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static ProjectData* const data = new ProjectData;  // its name tables are costly to build
  data->blob.fillFree();
  std::array<ChannelType, kOutputChannels> types{};
  const std::size_t typeBytes = std::min<std::size_t>(size, kOutputChannels);
  for (std::size_t output = 0; output < typeBytes; ++output)
    types[output] = static_cast<ChannelType>(bytes[output] % 5);
  const std::size_t tableBytes = std::min(size - typeBytes, BlobOffset::ParameterArea);
  std::copy_n(bytes + typeBytes, tableBytes, data->blob.bytes.begin());
  const std::size_t slotBytes =
      std::min(size - typeBytes - tableBytes, kDeviceBlobSize - BlobOffset::ScriptSlots);
  std::copy_n(bytes + typeBytes + tableBytes, slotBytes,
              data->blob.bytes.begin() + BlobOffset::ScriptSlots);

  StoreScripts(*data, TextsOf(LoadScripts(*data, types), types));
  const DeviceBlob first = data->blob;
  StoreScripts(*data, TextsOf(LoadScripts(*data, types), types));
  if (data->blob.bytes != first.bytes) std::abort();
  return 0;
}
