// Writes the demo device's extension data: a 54,498-byte device blob for the
// 16-output model with its sixteen output channels set to binary and their switch
// objects named. Everything else is 0xFF, as in a device that was never configured.
//   make_demo_blob <output file>
#include <cstdio>
#include <fstream>
#include <string>

#include "ostrel/project/device_blob.h"
#include "ostrel/project/object_table.h"

namespace {
constexpr int kOutputs = 16;
constexpr std::uint8_t kSubKindOutput = 1;
constexpr std::uint8_t kTypeBinary = 1;  // item index of "Binary" in an output's type combo
constexpr std::uint8_t kTypeNone = 0;
constexpr std::uint8_t kModel16Outputs = 4;
constexpr std::size_t kOutputModes = 8242;  // one byte per output: 0 normally open
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_blob <output file>\n");
    return 1;
  }
  DeviceBlob blob;
  for (int n = 1; n <= kOutputs; ++n) {
    const ObjectKey key{kChannelKind, kSubKindOutput, static_cast<std::uint8_t>(n)};
    if (!AllocateObject(blob, ObjectRange::OneBit, key, "Output " + std::to_string(n) + " Switch",
                        kNotifiableObjectFlags)) {
      std::fprintf(stderr, "make_demo_blob: no free object slot\n");
      return 1;
    }
    blob.bytes[BlobOffset::ChannelTypes + n - 1] = kTypeBinary;
    blob.bytes[BlobOffset::ChannelTypes + kOutputs + n - 1] = kTypeNone;
    blob.bytes[kOutputModes + n - 1] = 0;
  }
  blob.bytes[BlobOffset::ModelIndex] = kModel16Outputs;
  blob.bytes[BlobOffset::WorkingMode] = 0;
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(blob.bytes.data()),
             static_cast<std::streamsize>(blob.bytes.size()));
  return file ? 0 : 1;
}
