// Saving a project as one whole generation: changed side files go to fresh names,
// project.json is replaced last and names them, and the previous generation's files
// are removed only once nothing names them. Every file is reached through the folder
// the save holds open, never by its path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "host/folder_file.h"
#include "host/folder_lock.h"
#include "host/project.h"

namespace {
constexpr int kMaxNameTries = 1000;

// One side file of a generation: where its bytes live in the project.
struct SideFile {
  std::string* name;
  const std::vector<std::uint8_t>* bytes;
  std::string base;  // the name it would like when it needs a fresh one
};

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Where a name's extension starts ("a.bin" -> 1), npos when it has none; a number is a
// generation, not an extension.
std::size_t ExtensionStart(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 || IsNumber(name.substr(dot + 1)) ? name.size() : dot;
}

// "<stem>.<n>.<ext>" and "<stem>.<ext>" share the base "<stem>.<ext>", so that
// generations take turns between two names instead of growing them.
std::string BaseName(const std::string& name) {
  const std::size_t extension = ExtensionStart(name);
  std::string stem = name.substr(0, extension);
  if (const std::size_t dot = stem.rfind('.');
      dot != std::string::npos && dot > 0 && IsNumber(stem.substr(dot + 1))) {
    stem.resize(dot);
  }
  return stem + name.substr(extension);
}

// The k-th name of a base's turn: the base itself, then "<stem>.<k>.<ext>".
std::string Candidate(const std::string& base, int k) {
  if (k == 0) return base;
  const std::size_t extension = ExtensionStart(base);
  return base.substr(0, extension) + "." + std::to_string(k) + base.substr(extension);
}

// True when name is one of the names of base's turn.
bool IsTurnOf(const std::string& name, const std::string& base) {
  if (name == base) return true;
  if (BaseName(name) != base) return false;
  const std::string stem = name.substr(0, ExtensionStart(name));
  const std::string number = stem.substr(stem.rfind('.') + 1);
  return number.size() <= std::to_string(kMaxNameTries - 1).size() &&
         Candidate(base, std::stoi(number)) == name;
}

// The longest name of base's turn that a save may have to give.
std::string LongestTurnName(const std::string& base) { return Candidate(base, kMaxNameTries - 1); }

// Every side file of a generation, in a fixed order.
std::vector<SideFile> SideFilesOf(Project& project) {
  std::vector<SideFile> files;
  for (Device& device : project.devices) {
    for (auto& [key, value] : device.extData) {
      if (value.bytes) files.push_back({&value.file, &*value.bytes, BaseName(value.file)});
    }
    files.push_back(
        {&device.memoryFile, &device.memory.flat,
         BaseName(device.memoryFile.empty() ? device.id + ".memory" : device.memoryFile)});
    files.push_back({&device.pagesFile, &device.memory.pages,
                     BaseName(device.pagesFile.empty() ? device.id + ".pages" : device.pagesFile)});
  }
  return files;
}

// A new extension-data value's base: the first "<id>.ext<k>.bin" no value names.
std::string NewValueName(const Device& device, const std::set<std::string>& names) {
  for (int k = 1;; ++k) {
    std::string name = device.id + ".ext" + std::to_string(k) + ".bin";
    if (!names.contains(name)) return name;
  }
}

void NameNewValues(Project& project, std::set<std::string>& names) {
  for (Device& device : project.devices) {
    for (auto& [key, value] : device.extData) {
      if (!value.bytes || !value.file.empty()) continue;
      value.file = NewValueName(device, names);
      names.insert(value.file);
    }
  }
}

// The bases of every side file a generation has or may give a new value.
std::set<std::string> TurnBases(Project& project) {
  std::set<std::string> bases;
  for (const SideFile& file : SideFilesOf(project)) bases.insert(file.base);
  return bases;
}

// A project with every side file's bytes left out: what project.json itself says.
Project WithoutSideFileBytes(Project project) {
  for (Device& device : project.devices) {
    for (auto& [key, value] : device.extData) {
      if (value.bytes) value.bytes->clear();
    }
    device.memory.flat.clear();
    device.memory.pages.clear();
  }
  return project;
}

// The file in which `now` differs from `then`: project.json, unless it says the same
// and a side file it names was changed in place.
std::string ChangedFile(Project now, Project then) {
  if (WithoutSideFileBytes(now) != WithoutSideFileBytes(then)) return kProjectFileName;
  const std::vector<SideFile> nowFiles = SideFilesOf(now);
  const std::vector<SideFile> thenFiles = SideFilesOf(then);
  for (std::size_t i = 0; i < nowFiles.size(); ++i) {
    if (*nowFiles[i].bytes != *thenFiles[i].bytes) return *nowFiles[i].name;
  }
  return kProjectFileName;
}

// The names of the files a save writes. A name is free when no side file of either
// generation has it and the folder holds nothing there. Before the save's cleanup has
// run, a regular file of the file's own turn that this process may remove counts as
// free too: the generation on disk does not name it (those names are taken), so the
// cleanup removes it.
class TurnNames {
 public:
  TurnNames(const OpenFolder& folder, std::set<std::string>& taken, bool beforeCleanup)
      : folder_(folder), taken_(taken), beforeCleanup_(beforeCleanup) {}

  // The name a changed file takes: its own name when it is free and no file of the
  // generation on disk has it (`replacing`), else the first free name of its base's
  // turn. The name is then taken.
  std::string Next(const std::string& own, const std::string& base, bool replacing) {
    if (!replacing) taken_.erase(own);
    std::string name = own;
    for (int k = 0; !IsFree(name, base); ++k) {
      if (k == kMaxNameTries) {
        throw ProjectError(base + ": no free name for the file's next generation (" + base +
                           " to " + LongestTurnName(base) + " are all taken)");
      }
      name = Candidate(base, k);
    }
    taken_.insert(name);
    return name;
  }

 private:
  bool IsFree(const std::string& name, const std::string& base) const {
    if (name.empty() || name.size() > kMaxFileNameLength || taken_.contains(name)) return false;
    struct stat info {};
    if (::fstatat(folder_.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      return errno == ENOENT;
    }
    return beforeCleanup_ && S_ISREG(info.st_mode) && IsTurnOf(name, base) &&
           MayRemove(folder_, name);
  }

  const OpenFolder& folder_;
  std::set<std::string>& taken_;
  bool beforeCleanup_;
};

class Save {
 public:
  Save(const OpenFolder& folder, const SaveStepHook& hook, const RemovalNote& removed)
      : folder_(folder), hook_(hook), removed_(removed) {}

  std::vector<std::string> Run(Project next, const Project& previous) {
    CheckStillLoaded(previous);
    RemoveStaleTemporaries();
    const mode_t defaultMode = NewFileMode();
    std::map<std::string, const std::vector<std::uint8_t>*> kept;
    Project old = previous;
    // A file that was never saved has no name yet and is always written, so that
    // project.json names every side file.
    for (const SideFile& file : SideFilesOf(old)) {
      if (!file.name->empty()) kept[*file.name] = file.bytes;
    }
    std::set<std::string> taken{kProjectFileName, kLogFileName};
    for (const auto& [name, bytes] : kept) taken.insert(name);
    const std::set<std::string> onDisk = taken;
    for (const SideFile& file : SideFilesOf(next)) {
      if (!file.name->empty()) taken.insert(*file.name);
    }
    NameNewValues(next, taken);
    std::set<std::string> bases = TurnBases(old);
    bases.merge(TurnBases(next));
    RemoveLeftovers(bases, onDisk);
    std::vector<SideFile> files = SideFilesOf(next);
    TurnNames names(folder_, taken, false);
    try {
      std::vector<std::pair<std::string, std::string>> writes;  // temporary, name
      for (SideFile& file : files) {
        const auto found = kept.find(*file.name);
        if (found != kept.end() && *found->second == *file.bytes) continue;
        // A file taking over from one of the previous generation keeps its mode; a new
        // one gets the mode of project.json.
        const bool replacing = found != kept.end();
        const mode_t mode = ModeOf(replacing ? *file.name : kProjectFileName, defaultMode);
        *file.name = names.Next(*file.name, file.base, replacing);
        writes.emplace_back(WriteTemporary(*file.bytes, mode, *file.name), *file.name);
      }
      // Everything is written before anything takes its place: a crash then leaves at
      // most a few placed side files, which the next save removes.
      const std::string project = WriteTemporary(
          ProjectText(next), ModeOf(kProjectFileName, defaultMode), kProjectFileName);
      for (const auto& [temporary, name] : writes) Place(temporary, name);
      Step("sync the folder");
      SyncFolder(folder_);
      Step("replace project.json");
      if (::renameat(folder_.fd(), project.c_str(), folder_.fd(), kProjectFileName) != 0) {
        throw ProjectError(std::string(kProjectFileName) +
                           ": cannot be replaced: " + std::strerror(errno));
      }
    } catch (...) {
      Undo();
      throw;
    }
    return Finish(next, kept);
  }

 private:
  void Step(const std::string& step) const {
    if (hook_) hook_(step);
  }

  // A save over a generation that is no longer on disk would delete files the newer
  // one names and drop its changes without a word.
  void CheckStillLoaded(const Project& previous) const {
    if (previous == Project{}) return;
    std::string changed = kProjectFileName;
    std::string reason = "it was changed since this run loaded it";
    try {
      const Project onDisk = LoadProject(folder_);
      if (onDisk == previous) return;
      changed = ChangedFile(onDisk, previous);
    } catch (const ProjectError& error) {
      reason = std::string("it no longer reads as this run loaded it (") + error.what() + ")";
    }
    throw ProjectError(changed + ": not saved: " + reason +
                       "; the project on disk is left as it is");
  }

  // Removes a file the save no longer wants and says so, or says why it stays; false
  // with errno set when the file stays.
  bool Remove(const std::string& name, const std::string& why) const {
    Step("remove " + name);
    if (::unlinkat(folder_.fd(), name.c_str(), 0) != 0) {
      const int error = errno;
      Note("could not remove " + name + " (" + std::strerror(error) + "): " + why);
      errno = error;
      return false;
    }
    Note("removed " + name + ": " + why);
    return true;
  }

  void Note(const std::string& line) const {
    if (removed_) removed_(line);
  }

  void RemoveStaleTemporaries() const {
    for (const std::string& name : folder_.RegularFiles()) {
      if (name.starts_with(kSaveTemporaryPrefix)) {
        Remove(name, "a temporary file left by a save that did not finish");
      }
    }
  }

  // Files of the project's own turns that the generation on disk does not name are
  // what a crash left between placing the side files and replacing project.json.
  void RemoveLeftovers(const std::set<std::string>& bases,
                       const std::set<std::string>& named) const {
    for (const std::string& name : folder_.RegularFiles()) {
      if (named.contains(name)) continue;
      const auto base = bases.find(BaseName(name));
      if (base != bases.end() && IsTurnOf(name, *base)) {
        Remove(name, "the host keeps this name for generations of " + *base +
                         " and project.json does not name it (left by a save that did not "
                         "finish, or a copy made by hand)");
      }
    }
  }

  mode_t ModeOf(const std::string& name, mode_t otherwise) const {
    return RegularFileMode(folder_, name).value_or(otherwise);
  }

  // Writes bytes meant for `label` under a temporary name and syncs them.
  template <typename Bytes>
  std::string WriteTemporary(const Bytes& bytes, mode_t mode, const std::string& label) {
    const std::string name =
        kSaveTemporaryPrefix + std::to_string(::getpid()) + "-" + std::to_string(created_.size());
    Step("write " + name);
    const int fd = CreateFolderFile(folder_, name, mode);
    created_.push_back(name);
    try {
      WriteAll(fd, label, bytes.data(), bytes.size());
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd);
    return name;
  }

  // Moves a written file to its fresh name, never over a file that is there.
  void Place(const std::string& temporary, const std::string& name) {
    Step("place " + name);
    if (::renameat2(folder_.fd(), temporary.c_str(), folder_.fd(), name.c_str(),
                    RENAME_NOREPLACE) != 0) {
      throw ProjectError(name + ": cannot be written: " + std::strerror(errno));
    }
    created_.push_back(name);
  }

  // A failed save takes back every file it made; the previous generation is untouched.
  // (A placed file's temporary name is gone already.)
  void Undo() {
    for (const std::string& name : created_) {
      if (::unlinkat(folder_.fd(), name.c_str(), 0) == 0 || errno == ENOENT) continue;
      const std::string error = std::strerror(errno);
      Note("could not remove " + name + " (" + error +
           "): a file of this save, which did not finish");
    }
  }

  std::vector<std::string> Finish(
      Project& next, const std::map<std::string, const std::vector<std::uint8_t>*>& kept) {
    std::vector<std::string> problems;
    Step("sync the folder");
    if (!SyncFolder(folder_)) problems.push_back(folder_.path().string() + ": cannot be synced");
    std::set<std::string> named;
    for (const SideFile& file : SideFilesOf(next)) named.insert(*file.name);
    for (const auto& [name, bytes] : kept) {
      if (named.contains(name)) continue;
      struct stat info {};
      if (::fstatat(folder_.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISREG(info.st_mode)) {
        continue;
      }
      if (!Remove(name, "the previous generation's file, which project.json no longer names")) {
        problems.push_back(name +
                           ": no longer needed, but cannot be removed: " + std::strerror(errno));
      }
    }
    return problems;
  }

  const OpenFolder& folder_;
  const SaveStepHook& hook_;
  const RemovalNote& removed_;
  std::vector<std::string> created_;
};
}  // namespace

void CheckNamesSavable(Project project, const OpenFolder& folder) {
  for (Device& device : project.devices) {
    // A value the session gives bytes for the first time takes the next free number.
    const std::string newValue =
        device.id + ".ext" + std::to_string(device.extData.size()) + ".bin";
    if (LongestTurnName(newValue).size() > kMaxFileNameLength) {
      throw ProjectError(std::string(kProjectFileName) + ": device " + device.id +
                         ": the id is too long for the names of its files");
    }
  }
  for (const SideFile& file : SideFilesOf(project)) {
    if (LongestTurnName(file.base).size() > kMaxFileNameLength) {
      throw ProjectError(file.base + ": the name is too long for the file's next generation");
    }
  }
  // The most a session asks of the folder: every side file changes and each device
  // gains a value. Each then needs a name that the save can give it.
  std::set<std::string> taken{kProjectFileName, kLogFileName};
  for (const SideFile& file : SideFilesOf(project)) {
    if (!file.name->empty()) taken.insert(*file.name);
  }
  std::vector<std::string> newValues;
  for (const Device& device : project.devices) {
    newValues.push_back(NewValueName(device, taken));
    taken.insert(newValues.back());
  }
  TurnNames names(folder, taken, true);
  for (const SideFile& file : SideFilesOf(project)) {
    names.Next(*file.name, file.base, !file.name->empty());
  }
  for (const std::string& name : newValues) names.Next(name, BaseName(name), false);
}

std::vector<std::string> SaveProject(const Project& project, const FolderLock& held,
                                     const Project& previous, const SaveStepHook& hook,
                                     const RemovalNote& removed) {
  return Save(held.folder(), hook, removed).Run(project, previous);
}

std::vector<std::string> SaveProject(const Project& project, const std::filesystem::path& folder,
                                     const Project& previous, const SaveStepHook& hook,
                                     const RemovalNote& removed) {
  const FolderLock lock(folder, "another ets3host is saving this project");
  return SaveProject(project, lock, previous, hook, removed);
}
