// Writes the demo device's extension data, a device blob of the 16-output model:
// sixteen binary outputs, normally open, each with its switch object named after
// the output, and the status objects of outputs 1 to 4. The inputs have no type and
// everything else is unset (0xFF), as in a device configured only this far. The
// build runs it to lay out the demo project.
//   make_demo_blob <output file>
#include <cstdio>
#include <fstream>
#include <string>

#include "ostrel/project/device_blob.h"
#include "ostrel/project/object_table.h"

namespace {
constexpr int kOutputs = 16;
constexpr int kOutputsWithStatus = 4;
constexpr std::uint8_t kSubKindOutput = 1;
constexpr std::uint8_t kTypeBinary = 1;  // item index of "Binary" in an output's type combo
constexpr std::uint8_t kTypeNone = 0;
constexpr std::uint8_t kModeNormallyOpen = 0;
constexpr std::uint8_t kModel16Outputs = 4;

// A binary output's switch object is its object 2c, its status object 2c + 1.
ObjectKey OutputObject(int output, int row) {
  return {kChannelKind, kSubKindOutput, static_cast<std::uint8_t>(2 * (output - 1) + row)};
}

bool AddOutputObject(DeviceBlob& blob, int output, int row, const std::string& what) {
  const std::string name = "Output " + std::to_string(output) + " " + what;
  return AllocateObject(blob, ObjectRange::OneBit, OutputObject(output, row), name,
                        kNotifiableObjectFlags);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_blob <output file>\n");
    return 1;
  }
  DeviceBlob blob;
  bool allocated = true;
  for (int n = 1; n <= kOutputs; ++n) {
    allocated = allocated && AddOutputObject(blob, n, 0, "Switch");
    blob.bytes[BlobOffset::ChannelTypes + n - 1] = kTypeBinary;
    blob.bytes[BlobOffset::ChannelTypes + kOutputs + n - 1] = kTypeNone;
    blob.bytes[BlobOffset::OutputModes + n - 1] = kModeNormallyOpen;
  }
  for (int n = 1; n <= kOutputsWithStatus; ++n) {
    allocated = allocated && AddOutputObject(blob, n, 1, "Status");
  }
  if (!allocated) {
    std::fprintf(stderr, "make_demo_blob: no free object slot\n");
    return 1;
  }
  blob.bytes[BlobOffset::ModelIndex] = kModel16Outputs;
  blob.bytes[BlobOffset::WorkingMode] = 0;
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(blob.bytes.data()),
             static_cast<std::streamsize>(blob.bytes.size()));
  return file.close(), file ? 0 : 1;
}
