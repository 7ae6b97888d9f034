// project.json and the side files: reading with errors that name the file and the
// field, and the text that a save writes.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "host/folder_file.h"
#include "host/project.h"

using nlohmann::json;

namespace {
// The "format" field must equal this text exactly.
constexpr const char* kFormat = "ets3host project";
constexpr int kVersion = 1;
constexpr std::size_t kMaxSideFile = kMaxProjectFileSize;

constexpr std::size_t kMaxDeviceIdLength = 128;

// The characters of a text of project.json: its UTF-8 code points (the parser takes
// well-formed UTF-8 only), each one lead byte and its continuation bytes.
std::size_t CharacterCount(const std::string& text) {
  // Counts every byte that is not a continuation byte (10xxxxxx); "é", bytes C3 A9, counts as one.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// A name may not be empty or start with a dot, so it can be neither "." nor ".." nor a save
// temporary; without '/' it stays inside the folder.
bool IsPlainName(const std::string& name, std::size_t maxLength = kMaxFileNameLength) {
  if (name.empty() || name.size() > maxLength || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == '_';
  });
}

// A value of project.json with the path that leads to it, for error texts.
class Field {
 public:
  // Holds a reference to the JSON value, so the parsed document must outlive every Field made from
  // it.
  Field(const json& value, std::string path) : value_(value), path_(std::move(path)) {}

  // Names the file and the field, e.g. "project.json: devices[0].id: expected a text"; the
  // document itself is "top".
  [[noreturn]] void Fail(const std::string& what) const {
    throw ProjectError(std::string(kProjectFileName) + ": " + (path_.empty() ? "top" : path_) +
                       ": " + what);
  }

  const std::string& path() const { return path_; }

  // A null member counts as present here and then fails its type check, while OptionalMember
  // treats null as absent.
  Field Member(const char* name) const {
    if (!value_.is_object()) Fail("expected an object");
    const auto found = value_.find(name);
    if (found == value_.end()) Fail(std::string("missing field ") + name);
    return Field(*found, Join(name));
  }

  std::optional<Field> OptionalMember(const char* name) const {
    if (!value_.is_object()) Fail("expected an object");
    const auto found = value_.find(name);
    if (found == value_.end() || found->is_null()) return std::nullopt;
    return Field(*found, Join(name));
  }

  std::string String() const {
    if (!value_.is_string()) Fail("expected a text");
    return value_.get<std::string>();
  }

  bool Bool() const {
    if (!value_.is_boolean()) Fail("expected true or false");
    return value_.get<bool>();
  }

  // An unsigned value above max becomes max + 1 before conversion, so 2^63 with max 255 turns into
  // 256 and is refused instead of wrapping to a negative number.
  std::int64_t Integer(std::int64_t min, std::int64_t max) const {
    if (!value_.is_number_integer()) Fail("expected a whole number");
    const bool isUnsigned = value_.is_number_unsigned();
    const std::int64_t number =
        isUnsigned && value_.get<std::uint64_t>() > static_cast<std::uint64_t>(max)
            ? max + 1
            : value_.get<std::int64_t>();
    if (number < min || number > max) {
      Fail("expected a number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return number;
  }

  // Each element carries its index in its path, e.g. "list_b[2]", so errors point at the entry.
  std::vector<Field> Elements() const {
    if (!value_.is_array()) Fail("expected a list");
    std::vector<Field> elements;
    for (std::size_t i = 0; i < value_.size(); ++i) {
      elements.emplace_back(value_[i], path_ + "[" + std::to_string(i) + "]");
    }
    return elements;
  }

  std::uint16_t GroupAddressValue() const {
    const std::optional<std::uint16_t> address = ParseGroupAddress(String());
    if (!address) Fail("expected a group address main/middle/sub, such as 1/1/1");
    return *address;
  }

  // The length is checked before the characters so that an over-long name reports its count.
  std::string SideFileName() const {
    std::string name = String();
    CheckLength(name, kMaxFileNameLength);
    if (!IsPlainName(name)) Fail("expected a plain file name in the project folder");
    return name;
  }

  // The limit is in characters; a name of letters, digits, '.', '-' and '_' has as
  // many bytes, and its other checks refuse any other.
  void CheckLength(const std::string& text, std::size_t maxLength) const {
    const std::size_t characters = CharacterCount(text);
    if (characters > maxLength) {
      Fail("expected at most " + std::to_string(maxLength) + " characters, found " +
           std::to_string(characters));
    }
  }

 private:
  std::string Join(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

  const json& value_;
  std::string path_;
};

// With a size the file must hold exactly that many bytes; without one it may hold up to
// kMaxSideFile.
std::vector<std::uint8_t> ReadSideFile(const OpenFolder& folder, const Field& field,
                                       std::optional<std::size_t> size) {
  const std::string name = field.SideFileName();
  std::vector<std::uint8_t> bytes =
      ReadFolderFile(folder, name, kMaxSideFile, " (" + field.path() + ")");
  // ReadFolderFile keeps at most one byte beyond kMaxSideFile, so a longer file is reported as
  // "more" rather than with a cut-off count.
  if (size ? bytes.size() != *size : bytes.size() > kMaxSideFile) {
    throw ProjectError(name + ": expected " +
                       (size ? std::to_string(*size) : "at most " + std::to_string(kMaxSideFile)) +
                       " bytes, found " +
                       (bytes.size() > kMaxSideFile ? "more" : std::to_string(bytes.size())) +
                       " (" + field.path() + ")");
  }
  return bytes;
}

ObjectFlags ReadFlags(const Field& field) {
  return {field.Member("communication").Bool(), field.Member("read").Bool(),
          field.Member("write").Bool(), field.Member("transmit").Bool(),
          field.Member("update").Bool()};
}

// Group addresses are read before devices, so each association must name one already declared; the
// same address may appear twice in one item.
ListBItem ReadListBItem(const Field& field, const Project& project) {
  ListBItem item;
  item.number = static_cast<std::int16_t>(field.Member("number").Integer(-32768, 32767));
  item.name = field.Member("name").String();
  item.flags = ReadFlags(field.Member("flags"));
  item.priority = static_cast<std::int32_t>(field.Member("priority").Integer(0, 3));
  item.length = static_cast<std::int32_t>(field.Member("length").Integer(1, 256));
  for (const Field& association : field.Member("associations").Elements()) {
    const std::uint16_t address = association.GroupAddressValue();
    if (!project.FindGroupAddress(address))
      association.Fail("no such group address in the project");
    item.associations.push_back(address);
  }
  return item;
}

// The side files named in project.json: the memory files are the project's own.
struct SideFileFields {
  std::vector<Field> own;
  std::vector<Field> extData;
};

// Both names are checked before either file is read; the flat memory must be exactly
// device_memory::kSize bytes and the pages file exactly as long as memory.pages already is.
void ReadMemory(const Field& field, const OpenFolder& folder, Device& device,
                SideFileFields* files) {
  DeviceMemory& memory = device.memory;
  files->own.push_back(field.Member("file"));
  files->own.push_back(field.Member("pages_file"));
  device.memoryFile = field.Member("file").SideFileName();
  device.pagesFile = field.Member("pages_file").SideFileName();
  memory.flat = ReadSideFile(folder, field.Member("file"), device_memory::kSize);
  memory.pages = ReadSideFile(folder, field.Member("pages_file"), memory.pages.size());
  // An absent or null value leaves the default from DeviceMemory.
  if (auto page = field.OptionalMember("selected_page")) {
    memory.selectedPage = static_cast<std::uint8_t>(page->Integer(0, 255));
  }
  if (auto finish = field.OptionalMember("finish")) {
    memory.finish = static_cast<std::uint8_t>(finish->Integer(0, 255));
  }
}

// A save gives each side file one value: two values in one file, or a value in a file
// of the project's own, would overwrite one another.
void CheckSideFiles(const SideFileFields& files) {
  // Starting with project.json and the log name keeps any side file from taking either; two
  // devices both naming "a.bin" as memory fail at the second.
  std::set<std::string> seen{kProjectFileName, kLogFileName};
  for (const Field& file : files.own) {
    if (!seen.insert(file.String()).second) file.Fail("the file holds another value already");
  }
  // An ext_data file may name none of the own files nor any other ext_data file.
  const std::set<std::string> own = seen;
  for (const Field& file : files.extData) {
    const std::string name = file.String();
    if (own.contains(name)) file.Fail("the project keeps this file for itself");
    if (!seen.insert(name).second) file.Fail("the file holds another value already");
  }
}

Device ReadDevice(const Field& field, const Project& project, const OpenFolder& folder,
                  SideFileFields* files) {
  Device device;
  const Field id = field.Member("id");
  device.id = id.String();
  id.CheckLength(device.id, kMaxDeviceIdLength);
  // The id must also be a plain name and may hold no '.', which leaves letters, digits, '-' and
  // '_'.
  if (!IsPlainName(device.id, kMaxDeviceIdLength) || device.id.find('.') != std::string::npos) {
    id.Fail("expected letters, digits, - and _ only");
  }
  device.extDataKey = field.Member("ext_data_key").String();
  if (auto address = field.OptionalMember("individual_address")) {
    device.individualAddress = ParseIndividualAddress(address->String());
    if (!device.individualAddress) address->Fail("expected an individual address such as 1.1.5");
  }
  for (const Field& entry : field.Member("ext_data").Elements()) {
    const Field name = entry.Member("name");
    ExtDataValue value;
    // An entry without a file declares the name with no bytes.
    if (auto file = entry.OptionalMember("file")) {
      value.file = file->SideFileName();
      value.bytes = ReadSideFile(folder, *file, std::nullopt);
      files->extData.push_back(*file);
    }
    // The file is read before the duplicate name is found, so a duplicate fails after its file was
    // read.
    if (!device.extData.emplace(name.String(), std::move(value)).second) {
      name.Fail("the name is given twice");
    }
  }
  if (auto memory = field.OptionalMember("memory")) ReadMemory(*memory, folder, device, files);
  for (const Field& entry : field.Member("list_a").Elements()) {
    device.listA.push_back(
        {entry.Member("name").String(),
         static_cast<std::int32_t>(entry.Member("value").Integer(INT32_MIN, INT32_MAX))});
  }
  for (const Field& entry : field.Member("list_b").Elements()) {
    device.listB.push_back(ReadListBItem(entry, project));
  }
  return device;
}

// Writes the five members ReadFlags reads.
json FlagsJson(const ObjectFlags& flags) {
  return {{"communication", flags.communication},
          {"read", flags.read},
          {"write", flags.write},
          {"transmit", flags.transmit},
          {"update", flags.update}};
}

// Written as null, which OptionalMember reads back as absent.
json OptionalByte(const std::optional<std::uint8_t>& value) {
  return value ? json(*value) : json(nullptr);
}

}  // namespace

// The size is checked before the NUL byte and parse, so an oversize text never reaches the parser.
Project ParseProject(const std::string& text, const OpenFolder& folder) {
  if (text.size() > kMaxProjectFileSize) {
    throw ProjectError(std::string(kProjectFileName) + ": expected at most " +
                       std::to_string(kMaxProjectFileSize) + " bytes, found more");
  }
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
    throw ProjectError(std::string(kProjectFileName) + ": holds a NUL byte at offset " +
                       std::to_string(nul));
  }
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& error) {
    throw ProjectError(std::string(kProjectFileName) + ": not valid JSON: " + error.what());
  }
  const Field top(document, "");
  if (top.Member("format").String() != kFormat)
    top.Member("format").Fail("expected \"ets3host project\"");
  // Only version 1 is taken; Integer refuses any other number.
  if (top.Member("version").Integer(kVersion, kVersion) != kVersion) top.Fail("unknown version");
  Project project;
  // Group addresses come before devices so list B associations can resolve against them.
  for (const Field& entry : top.Member("group_addresses").Elements()) {
    const Field address = entry.Member("address");
    GroupAddress group{address.GroupAddressValue(), entry.Member("name").String()};
    if (project.FindGroupAddress(group.address)) address.Fail("the address is given twice");
    project.groupAddresses.push_back(std::move(group));
  }
  SideFileFields sideFiles;
  // Each device is read whole, side files included, before its id is checked against earlier
  // devices.
  for (const Field& entry : top.Member("devices").Elements()) {
    Device device = ReadDevice(entry, project, folder, &sideFiles);
    if (project.FindDevice(device.id)) entry.Member("id").Fail("the id is given twice");
    project.devices.push_back(std::move(device));
  }
  // Runs once every side file name is known, after all reads.
  CheckSideFiles(sideFiles);
  return project;
}

Project LoadProject(const OpenFolder& folder) {
  const std::vector<std::uint8_t> bytes =
      ReadFolderFile(folder, kProjectFileName, kMaxProjectFileSize, "");
  // ReadFolderFile returns at most one byte past the limit, and ParseProject refuses that text.
  return ParseProject(std::string(bytes.begin(), bytes.end()), folder);
}

// The folder is opened for this read and closed when the call returns.
Project LoadProject(const std::filesystem::path& folder) { return LoadProject(OpenFolder(folder)); }

// The "memory" object is always written, so every device needs a memory file and a pages file name
// for the text to load again.
std::string ProjectText(const Project& project) {
  json devices = json::array();
  for (const Device& device : project.devices) {
    json extData = json::array();
    // extData is a map, so entries come out sorted by name.
    for (const auto& [name, value] : device.extData) {
      json entry = {{"name", name}};
      // A value without bytes is written with its name only, and loads back as a declared name
      // without data.
      if (value.bytes) entry["file"] = value.file;
      extData.push_back(std::move(entry));
    }
    json listA = json::array();
    for (const ListAItem& item : device.listA)
      listA.push_back({{"name", item.name}, {"value", item.value}});
    json listB = json::array();
    for (const ListBItem& item : device.listB) {
      json associations = json::array();
      for (std::uint16_t address : item.associations)
        associations.push_back(FormatGroupAddress(address));
      listB.push_back({{"number", item.number},
                       {"name", item.name},
                       {"flags", FlagsJson(item.flags)},
                       {"priority", item.priority},
                       {"length", item.length},
                       {"associations", associations}});
    }
    devices.push_back(
        {{"id", device.id},
         {"ext_data_key", device.extDataKey},
         {"individual_address", device.individualAddress
                                    ? json(FormatIndividualAddress(*device.individualAddress))
                                    : json(nullptr)},
         {"ext_data", extData},
         {"memory",
          {{"file", device.memoryFile},
           {"pages_file", device.pagesFile},
           {"selected_page", OptionalByte(device.memory.selectedPage)},
           {"finish", OptionalByte(device.memory.finish)}}},
         {"list_a", listA},
         {"list_b", listB}});
  }
  json groups = json::array();
  for (const GroupAddress& group : project.groupAddresses) {
    groups.push_back({{"address", FormatGroupAddress(group.address)}, {"name", group.name}});
  }
  const json document = {{"format", kFormat},
                         {"version", kVersion},
                         {"group_addresses", groups},
                         {"devices", devices}};
  // Indented by two spaces and ended with a newline.
  return document.dump(2) + "\n";
}
