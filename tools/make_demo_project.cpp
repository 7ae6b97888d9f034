// Lays out the demo project that the README's run opens: the device blob of the
// demo device and the project.json around it, in which ETS3 knows each of the
// device's 255 objects: the objects in use under their names and flags, shown,
// with their group associations; the others hidden. The build runs it.
//   make_demo_project <project folder>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ostrel/project/object_range.h"
#include "tools/demo_device.h"
#include "vantor/ets_records.h"

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kDeviceId = "vespra16";
constexpr const char* kBlobFile = "vespra16.blob";
constexpr const char* kUnusedName = "Unused";
constexpr int kEtsObjects = 255;  // slot 255 belongs to no range

// The KNX flags and the priority ETS3 keeps for a flags byte, as the plug-in reads them.
json FlagsOf(std::uint8_t octet) {
  const KnxObjectFlags flags = FlagsOfOctet(octet);
  return {{"communication", flags.communication},
          {"read", flags.read},
          {"write", flags.write},
          {"transmit", flags.transmit},
          {"update", flags.update}};
}

// Every object's flags byte as ETS3 gives it back, so that the load, which takes
// ETS3's flags, finds the blob's own.
void KeepOnlyEts3Flags(project::DeviceBlob& blob) {
  for (int slot = 0; slot < kEtsObjects; ++slot) {
    project::ObjectRecord record = blob.record(static_cast<std::size_t>(slot));
    record.setFlags(OctetKeptByTool(record.flags()));
  }
}

// The object's size in bits, by the range its slot lies in.
int LengthOf(int slot) {
  constexpr int kBits[] = {1, 8, 4, 16};
  for (int range = 0; range < 4; ++range) {
    const project::ObjectRangeSlots slots =
        project::SlotsOf(static_cast<project::ObjectRange>(range));
    if (slot >= slots.first && slot < slots.first + slots.count) return kBits[range];
  }
  return 1;
}

json Device(DemoDevice& demo) {
  json listA = json::array({{{"name", "Device parameters"}, {"value", 1}}});
  json listB = json::array();
  for (int slot = 0; slot < kEtsObjects; ++slot) {
    project::ObjectRecord record = demo.blob.record(static_cast<std::size_t>(slot));
    const bool used = !record.isFree() && record.inUse() == 1;
    const std::string name = used ? std::string(record.name()) : kUnusedName;
    json associations = json::array();
    for (const DemoAssociations& object : demo.associations)
      if (object.slot == slot)
        for (const std::string& address : object.addresses) associations.push_back(address);
    listA.push_back({{"name", std::to_string(slot + 1) + "-" + name}, {"value", used ? 1 : 0}});
    listB.push_back({{"number", slot},
                     {"name", name},
                     {"flags", FlagsOf(record.flags())},
                     {"priority", PriorityNumber(record.flags())},
                     {"length", LengthOf(slot)},
                     {"associations", associations}});
  }
  return {{"id", kDeviceId},
          {"ext_data_key", "VantorDeviceBlob"},
          {"individual_address", "1.1.5"},
          {"ext_data", json::array({{{"name", "VantorDeviceBlob"}, {"file", kBlobFile}}})},
          {"list_a", listA},
          {"list_b", listB}};
}

json Project(DemoDevice& demo) {
  json groups = json::array();
  for (const DemoGroupAddress& group : demo.groupAddresses)
    groups.push_back({{"address", group.address}, {"name", group.name}});
  return {{"format", "ets3host project"},
          {"version", 1},
          {"group_addresses", groups},
          {"devices", json::array({Device(demo)})}};
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_project <project folder>\n");
    return 1;
  }
  try {
    DemoDevice demo = BuildDemoDevice();
    KeepOnlyEts3Flags(demo.blob);
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::string blob(demo.blob.bytes.begin(), demo.blob.bytes.end());
    if (Write(folder / kBlobFile, blob) && Write(folder / "project.json", Project(demo).dump(2)))
      return 0;
    std::fprintf(stderr, "make_demo_project: cannot write into %s\n", argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_demo_project: %s\n", error.what());
  }
  return 1;
}
