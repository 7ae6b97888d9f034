// A project of the stand-in engineering tool: group addresses and devices, each
// device with its object lists, its extension data and its simulated memory. A
// project is a folder: project.json plus binary side files (see README.md).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/device_memory.h"

// A project that cannot be read or written; the text names the file and the field.
class ProjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GroupAddress {
  std::uint16_t address;  // main/middle/sub as 5/3/8 bits
  std::string name;
  bool operator==(const GroupAddress&) const = default;
};

struct ObjectFlags {
  bool communication = false;
  bool read = false;
  bool write = false;
  bool transmit = false;
  bool update = false;
  bool operator==(const ObjectFlags&) const = default;
};

struct ListAItem {
  std::string name;
  std::int32_t value = 0;
  bool operator==(const ListAItem&) const = default;
};

struct ListBItem {
  std::int16_t number = 0;
  std::string name;
  ObjectFlags flags;
  std::int32_t priority = 0;
  std::int32_t length = 1;
  std::vector<std::uint16_t> associations;  // group addresses, in the order added
  bool operator==(const ListBItem&) const = default;
};

// One named extension-data value: absent bytes is a declared name without data.
struct ExtDataValue {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string file;  // side file name, empty until the value has bytes
  bool operator==(const ExtDataValue&) const = default;
};

struct Device {
  std::string id;  // letters, digits, '-' and '_'; also the stem of its side files
  std::string extDataKey;
  std::optional<std::uint16_t> individualAddress;
  std::vector<ListAItem> listA;
  std::vector<ListBItem> listB;  // item i of the tool's list B is listB[i - 1]
  std::map<std::string, ExtDataValue> extData;
  DeviceMemory memory;
  std::string memoryFile;  // side file names of the memory, empty until read or saved
  std::string pagesFile;
  bool operator==(const Device&) const = default;
};

struct Project {
  std::vector<GroupAddress> groupAddresses;
  std::vector<Device> devices;

  Device* FindDevice(const std::string& id);
  const GroupAddress* FindGroupAddress(std::uint16_t address) const;
  bool operator==(const Project&) const = default;
};

inline constexpr const char* kProjectFileName = "project.json";
// The run's log, kept beside the project.
inline constexpr const char* kLogFileName = "ets3host.log";

// "1/1/1" <-> 16-bit group address; "1.1.5" <-> individual address.
std::optional<std::uint16_t> ParseGroupAddress(const std::string& text);
std::string FormatGroupAddress(std::uint16_t address);
std::optional<std::uint16_t> ParseIndividualAddress(const std::string& text);
std::string FormatIndividualAddress(std::uint16_t address);

// The longest file name the file system takes.
inline constexpr std::size_t kMaxFileNameLength = 255;

// The most a project.json or a side file may hold.
inline constexpr std::size_t kMaxProjectFileSize = 16 * 1024 * 1024;

class OpenFolder;
class FolderLock;

// Reads project.json and its side files, each a regular file of the folder; throws
// ProjectError. The path form opens the folder for the read.
Project LoadProject(const OpenFolder& folder);
Project LoadProject(const std::filesystem::path& folder);
// Reads the project from the text of project.json; side files come from folder.
Project ParseProject(const std::string& json, const OpenFolder& folder);
// The text of project.json for a project whose every side file is named.
std::string ProjectText(const Project& project);

// Throws ProjectError when a save into folder could not name the next generation of a
// side file (its name or the device's id too long, or every name of its turn held by an
// entry the save keeps: a folder, a link, a file the project names, a file this
// process may not remove), so that no session starts that cannot be saved. The session
// may change every side file and give each device one new value.
void CheckNamesSavable(Project project, const OpenFolder& folder);

// Called before each step of a save that changes the folder, naming it; a test makes
// the save fail or stop there.
using SaveStepHook = std::function<void(const std::string& step)>;

// Told of each file a save's cleanup removes or fails to remove, in a line that names
// it and says why it was to go (and why it stays).
using RemovalNote = std::function<void(const std::string& line)>;

// Saves the project as a whole new generation over `previous` (the generation on
// disk, empty for none) into the folder the lock holds, whatever its path leads to
// now: changed side files go to fresh names, project.json is replaced last and names
// them, and only then are the previous generation's files that the new one does not
// name removed, with whatever files of their names' turns a crashed save left. Kept
// files keep their mode. The save refuses when project.json no longer holds
// `previous`. Throws ProjectError, and the folder is then as it was (but for the
// leftovers it removed). Returns what went wrong after project.json was replaced
// (stale files left, the folder not synced). Each file removed but its own new ones on
// a failure, and each it could not remove, goes to `removed`.
std::vector<std::string> SaveProject(const Project& project, const FolderLock& held,
                                     const Project& previous = {}, const SaveStepHook& hook = {},
                                     const RemovalNote& removed = {});
// The same into the folder at a path, under a lock the save takes for itself.
std::vector<std::string> SaveProject(const Project& project, const std::filesystem::path& folder,
                                     const Project& previous = {}, const SaveStepHook& hook = {},
                                     const RemovalNote& removed = {});
