// Writes the demo device's extension data: a 54,498-byte device blob for the
// 16-output model with its sixteen output channels set to binary and their switch
// objects named. Everything else is 0xFF, as in a device that was never configured.
//   make_demo_blob <output file>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {
// The parts of the blob's layout that the demo sets.
constexpr std::size_t kBlobSize = 54498;
constexpr std::size_t kRecordSize = 32;
constexpr std::size_t kRecordName = 4;
constexpr std::size_t kRecordNameSize = 25;
constexpr std::size_t kRecordInUse = 29;
constexpr std::size_t kRecordFlags = 30;
constexpr std::size_t kRecordClass = 31;
constexpr std::size_t kOutputTypes = 8192;
constexpr std::size_t kInputTypes = 8208;
constexpr std::size_t kOutputModes = 8242;
constexpr std::size_t kModelIndex = 8542;
constexpr std::size_t kWorkingMode = 9265;
constexpr int kOutputs = 16;
constexpr unsigned char kKindChannel = 4;
constexpr unsigned char kSubKindOutput = 1;
constexpr unsigned char kTypeBinary = 1;
constexpr unsigned char kTypeNone = 0;
constexpr unsigned char kModel16Outputs = 4;
constexpr unsigned char kSwitchFlags = 0x4F;
constexpr unsigned char kClassSwitch = 1;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_blob <output file>\n");
    return 1;
  }
  std::vector<unsigned char> blob(kBlobSize, 0xFF);
  for (int n = 1; n <= kOutputs; ++n) {
    unsigned char* record = &blob[(n - 1) * kRecordSize];
    record[0] = kKindChannel;
    record[1] = kSubKindOutput;
    record[2] = static_cast<unsigned char>(n);
    record[3] = 0;
    const std::string name = "Output " + std::to_string(n) + " Switch";
    std::memset(record + kRecordName, 0, kRecordNameSize);
    std::memcpy(record + kRecordName, name.data(), name.size());
    record[kRecordInUse] = 1;
    record[kRecordFlags] = kSwitchFlags;
    record[kRecordClass] = kClassSwitch;
    blob[kOutputTypes + n - 1] = kTypeBinary;
    blob[kInputTypes + n - 1] = kTypeNone;
    blob[kOutputModes + n - 1] = 0;
  }
  blob[kModelIndex] = kModel16Outputs;
  blob[kWorkingMode] = 0;
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
  return file ? 0 : 1;
}
