// Project folders as someone else may hand them over: links, FIFOs, folders where
// files belong, oversize or NUL-padded project.json, a folder that cannot be written,
// entries on every name a save could give. Each is refused before the plug-in runs,
// and no file in or outside the folder changes; a folder a save can still use runs.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>

#include "host/run.h"
#include "tests/host/host_fixture.h"
#include "tests/win32/other_user.h"

namespace {
namespace fs = std::filesystem;

class HostileFolder : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    Register(TEST_PLUGIN_PATH);
    outside_ = root_ / "outside";
    fs::create_directory(outside_);
    std::ofstream(outside_ / "target.txt") << "a file outside the project\n";
    fs::permissions(outside_ / "target.txt", fs::perms(0600));
  }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(projectFolder_ / name, std::ios::binary | std::ios::trunc) << bytes;
  }

  enum class Entry { Folder, DanglingLink, File };

  // Puts an entry on each name "<stem>.<k>.<ext>" of a turn, k from first to last;
  // k 0 is the turn's base "<stem>.<ext>".
  void Hold(const std::string& stem, const std::string& ext, int first, int last,
            Entry entry) const {
    for (int k = first; k <= last; ++k) {
      const fs::path path =
          projectFolder_ / (stem + (k ? "." + std::to_string(k) : "") + "." + ext);
      if (entry == Entry::Folder) fs::create_directory(path);
      if (entry == Entry::DanglingLink) fs::create_symlink(outside_ / "gone", path);
      if (entry == Entry::File) std::ofstream(path) << "a copy kept by hand\n";
    }
  }

  fs::path outside_;
};

TEST_F(HostileFolder, IsRefusedBeforeTheRunAndNoFileChanges) {
  const std::string folder = projectFolder_.string();
  const struct {
    const char* what;
    std::function<void()> make;
    std::string message;
  } kCases[] = {
      {"log is a symbolic link",
       [this] { fs::create_symlink(outside_ / "target.txt", projectFolder_ / "ets3host.log"); },
       "ets3host.log: is a symbolic link, not a regular file"},
      {"log is a folder", [this] { fs::create_directory(projectFolder_ / "ets3host.log"); },
       "ets3host.log: is not a regular file"},
      {"side file is a FIFO",
       [this] {
         fs::remove(projectFolder_ / "dev1.memory");
         ASSERT_EQ(::mkfifo((projectFolder_ / "dev1.memory").c_str(), 0600), 0);
       },
       "dev1.memory: is not a regular file (devices[0].memory.file)"},
      {"side file is a folder",
       [this] {
         fs::remove(projectFolder_ / "dev1.pages");
         fs::create_directory(projectFolder_ / "dev1.pages");
       },
       "dev1.pages: is not a regular file (devices[0].memory.pages_file)"},
      {"side file is a symbolic link",
       [this] {
         fs::rename(projectFolder_ / "dev1.ext1.bin", outside_ / "blob.bin");
         fs::create_symlink(outside_ / "blob.bin", projectFolder_ / "dev1.ext1.bin");
       },
       "dev1.ext1.bin: is a symbolic link, not a regular file (devices[0].ext_data[0].file)"},
      {"project.json is a symbolic link",
       [this] {
         fs::rename(projectFolder_ / "project.json", outside_ / "project.json");
         fs::create_symlink(outside_ / "project.json", projectFolder_ / "project.json");
       },
       "project.json: is a symbolic link, not a regular file"},
      {"project.json is oversize",
       [this] {
         Write("project.json",
               ReadText(projectFolder_ / "project.json") + std::string(kMaxProjectFileSize, ' '));
       },
       "project.json: expected at most 16777216 bytes, found more"},
      {"project.json is NUL-padded",
       [this] {
         Write("project.json", ReadText(projectFolder_ / "project.json").substr(0, 30) +
                                   std::string(4, '\0') + "\"ignored\"}");
       },
       "project.json: holds a NUL byte at offset 30"},
      {"folder is read-only", [this] { fs::permissions(projectFolder_, fs::perms(0555)); },
       folder + ": the project folder cannot be written: Permission denied"},
  };
  for (const auto& c : kCases) {
    if (fs::exists(projectFolder_)) fs::permissions(projectFolder_, fs::perms(0755));
    fs::remove_all(projectFolder_);
    fs::create_directory(projectFolder_);
    SaveProject(SampleProject(), projectFolder_);
    c.make();
    if (!fs::exists(fs::symlink_status(projectFolder_ / "ets3host.log"))) {
      Write("ets3host.log", "last run\n");
    }
    const auto before = FolderState(projectFolder_);
    const auto outsideBefore = FolderState(outside_);
    // root writes into any folder: the read-only case runs as another user.
    const bool readOnly =
        (fs::status(projectFolder_).permissions() & fs::perms::owner_write) == fs::perms::none;
    const bool asOther = readOnly && ::geteuid() == 0;
    if (asOther && !CanActAsOtherUser()) {
      std::cout << "skipped: " << c.what << " (cannot act as another user here)\n";
      continue;
    }
    const std::optional<uid_t> user = asOther ? std::optional<uid_t>(kOtherUser) : std::nullopt;
    const HostResult run = RunDevice({}, "full", user);
    EXPECT_EQ(run.exitCode, kExitProject) << c.what << ": " << run.err;
    EXPECT_EQ(run.err, "ets3host: " + c.message + "\n") << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(FolderState(projectFolder_), before) << c.what;
    EXPECT_EQ(FolderState(outside_), outsideBefore) << c.what;
  }
  fs::permissions(projectFolder_, fs::perms(0755));
}

TEST_F(HostileFolder, ASaveLeavesFilesItDoesNotOwnAsTheyWere) {
  // Values whose files are named like a save's temporary file and like a fresh name,
  // and files and a folder that the project does not name.
  Project project = SampleProject();
  project.devices[0].extData["Tmp"].bytes = std::vector<std::uint8_t>{1, 2, 3};
  project.devices[0].extData["Tmp"].file = "project.json.tmp";
  project.devices[0].extData["Fresh"].bytes = std::vector<std::uint8_t>{4, 5};
  project.devices[0].extData["Fresh"].file = "dev1.1.memory";
  fs::remove_all(projectFolder_);
  fs::create_directory(projectFolder_);
  SaveProject(project, projectFolder_);
  Write("notes.txt", "the user's notes\n");
  fs::create_directory(projectFolder_ / "backup");
  auto before = FolderState(projectFolder_);

  const HostResult run = RunDevice({});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Project saved = LoadProject(projectFolder_);
  const Device& device = saved.devices[0];
  EXPECT_EQ(device.extData.at("Tmp"), project.devices[0].extData.at("Tmp"));
  EXPECT_EQ(device.extData.at("Fresh"), project.devices[0].extData.at("Fresh"));
  EXPECT_EQ(device.extData.at("VantorBlob").bytes->at(0), 0x42);

  // The old generation's changed files are gone, the new ones are named by project.json,
  // and nothing else appeared or changed.
  auto after = FolderState(projectFolder_);
  for (const char* replaced :
       {"project.json", "ets3host.log", "dev1.ext1.bin", "dev1.memory", "dev1.pages"}) {
    before.erase(replaced);
    after.erase(replaced);
  }
  for (const std::string& name :
       {device.extData.at("VantorBlob").file, device.memoryFile, device.pagesFile}) {
    EXPECT_TRUE(after.erase(name)) << name;
  }
  EXPECT_EQ(after, before);
}

TEST_F(HostileFolder, ASaveKeepsTheModesOfTheProjectFiles) {
  for (const auto& entry : fs::directory_iterator(projectFolder_)) {
    fs::permissions(entry.path(), fs::perms(0600));
  }
  ASSERT_EQ(RunDevice({}).exitCode, 0);
  const Project saved = LoadProject(projectFolder_);
  for (const auto& [name, state] : FolderState(projectFolder_)) {
    if (name != "ets3host.log") {
      EXPECT_EQ(state.mode & 07777, 0600u) << name;
    }
  }
  EXPECT_NE(saved.devices[0].memoryFile, "dev1.memory");  // a new file, of the old mode
}

// A save gives a changed file the first free name of its turn; entries it may not
// remove (folders, links) on every such name would lose the session at its end.
TEST_F(HostileFolder, EveryNameOfATurnHeldIsRefusedBeforeShow) {
  const struct {
    const char* what;
    std::function<void()> hold;
    std::string message;
  } kCases[] = {
      {"folders on the blob's turn", [this] { Hold("dev1.ext1", "bin", 1, 999, Entry::Folder); },
       "dev1.ext1.bin: no free name for the file's next generation (dev1.ext1.bin to "
       "dev1.ext1.999.bin are all taken)"},
      {"dangling links on the memory's turn",
       [this] { Hold("dev1", "memory", 1, 999, Entry::DanglingLink); },
       "dev1.memory: no free name for the file's next generation (dev1.memory to "
       "dev1.999.memory are all taken)"},
      {"folders and links on the turn of a value the session may add",
       [this] {
         Hold("dev1.ext2", "bin", 0, 499, Entry::Folder);
         Hold("dev1.ext2", "bin", 500, 999, Entry::DanglingLink);
       },
       "dev1.ext2.bin: no free name for the file's next generation (dev1.ext2.bin to "
       "dev1.ext2.999.bin are all taken)"},
  };
  for (const auto& c : kCases) {
    fs::remove_all(projectFolder_);
    fs::create_directory(projectFolder_);
    SaveProject(SampleProject(), projectFolder_);
    Write("ets3host.log", "last run\n");
    c.hold();
    const auto before = FolderState(projectFolder_);
    const HostResult run = RunDevice({});
    EXPECT_EQ(run.exitCode, kExitProject) << c.what << ": " << run.err;
    EXPECT_EQ(run.err, "ets3host: " + c.message + "\n") << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(FolderState(projectFolder_), before) << c.what;
  }
}

// One free name is enough, and a regular file on a name of the turn is a leftover
// that the save removes before it names the new generation.
TEST_F(HostileFolder, ATurnWithOneNameLeftRunsAndSavesThere) {
  const struct {
    const char* what;
    std::function<void()> hold;
  } kCases[] = {
      {"the last name free", [this] { Hold("dev1.ext1", "bin", 1, 998, Entry::Folder); }},
      {"a copy kept by hand on the last name",
       [this] {
         Hold("dev1.ext1", "bin", 1, 998, Entry::DanglingLink);
         Hold("dev1.ext1", "bin", 999, 999, Entry::File);
       }},
  };
  for (const auto& c : kCases) {
    fs::remove_all(projectFolder_);
    fs::create_directory(projectFolder_);
    SaveProject(SampleProject(), projectFolder_);
    c.hold();
    const auto before = FolderState(projectFolder_);
    const HostResult run = RunDevice({});
    ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
    const Project saved = LoadProject(projectFolder_);
    const ExtDataValue& blob = saved.devices[0].extData.at("VantorBlob");
    EXPECT_EQ(blob.file, "dev1.ext1.999.bin") << c.what;
    EXPECT_EQ(blob.bytes->at(0), 0x42) << c.what;
    // The folders and links on the other names are as they were.
    const auto after = FolderState(projectFolder_);
    for (const auto& [name, state] : before) {
      if (!S_ISREG(state.mode)) {
        EXPECT_EQ(after.at(name), state) << c.what << ": " << name;
      }
    }
  }
}

// In a sticky folder only a file's owner, the folder's owner and root may remove the
// file. Root may remove any, so the run is made as another user (kOtherUser, owning
// the project's files) and the files on the blob's turn are root's: the run may not
// remove them where the folder is sticky and not its own, and they then hold their
// names; elsewhere they are leftovers that the save removes. Where one stays, the
// log says so.
TEST_F(HostileFolder, AnotherUsersFilesOnATurnHoldItsNamesWhereTheRunMayNotRemoveThem) {
  if (!CanActAsOtherUser()) GTEST_SKIP() << "cannot act as another user here";
  const std::string kept =
      ": the host keeps this name for generations of dev1.ext1.bin and project.json does not "
      "name it (left by a save that did not finish, or a copy made by hand)";
  const struct {
    const char* what;
    uid_t folderOwner;
    fs::perms folderMode;
    int lastHeld;          // root's files on dev1.ext1.1.bin .. dev1.ext1.<lastHeld>.bin
    std::string refusal;   // empty: the run saves
    std::string blobFile;  // where it saves the blob
    std::string logLine;   // a line of its log
  } kCases[] = {
      {"sticky folder of another user, every name held", 0, fs::perms(01777), 999,
       "dev1.ext1.bin: no free name for the file's next generation (dev1.ext1.bin to "
       "dev1.ext1.999.bin are all taken)",
       "", ""},
      {"sticky folder of the run's user", kOtherUser, fs::perms(01777), 999, "", "dev1.ext1.1.bin",
       "save: removed dev1.ext1.999.bin" + kept},
      {"folder that is not sticky", 0, fs::perms(0777), 999, "", "dev1.ext1.1.bin",
       "save: removed dev1.ext1.999.bin" + kept},
      {"sticky folder of another user, one name held", 0, fs::perms(01777), 1, "",
       "dev1.ext1.2.bin",
       "save: could not remove dev1.ext1.1.bin (Operation not permitted)" + kept},
  };
  // The run reads the registry as the other user.
  fs::permissions(registry_, fs::perms(0644));
  for (const auto& c : kCases) {
    fs::remove_all(projectFolder_);
    fs::create_directory(projectFolder_);
    SaveProject(SampleProject(), projectFolder_);
    for (const auto& entry : fs::directory_iterator(projectFolder_)) {
      ASSERT_EQ(::chown(entry.path().c_str(), kOtherUser, kOtherUser), 0);
    }
    Hold("dev1.ext1", "bin", 1, c.lastHeld, Entry::File);
    ASSERT_EQ(::chown(projectFolder_.c_str(), c.folderOwner, c.folderOwner), 0);
    fs::permissions(projectFolder_, c.folderMode);
    const auto before = FolderState(projectFolder_);

    const HostResult run = RunDevice({}, "full", kOtherUser);
    if (!c.refusal.empty()) {
      EXPECT_EQ(run.exitCode, kExitProject) << c.what << ": " << run.err;
      EXPECT_EQ(run.err, "ets3host: " + c.refusal + "\n") << c.what;
      EXPECT_EQ(run.out, "") << c.what;
      EXPECT_EQ(FolderState(projectFolder_), before) << c.what;
      continue;
    }
    ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
    const ExtDataValue blob = LoadProject(projectFolder_).devices[0].extData.at("VantorBlob");
    EXPECT_EQ(blob.file, c.blobFile) << c.what;
    EXPECT_EQ(blob.bytes->at(0), 0x42) << c.what;
    const std::vector<std::string> lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.logLine), lines.end()) << c.what;
  }
}

// A file marked immutable no one may remove, root included: it holds its name.
TEST_F(HostileFolder, AnImmutableFileHoldsItsName) {
  Hold("dev1.ext1", "bin", 1, 998, Entry::Folder);
  Hold("dev1.ext1", "bin", 999, 999, Entry::File);
  const fs::path immutable = projectFolder_ / "dev1.ext1.999.bin";
  const auto markImmutable = [&immutable](bool on) {
    const int fd = ::open(immutable.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return done;
  };
  if (!markImmutable(true)) GTEST_SKIP() << "cannot mark a file immutable here";
  const auto before = FolderState(projectFolder_);
  const HostResult run = RunDevice({});
  markImmutable(false);
  EXPECT_EQ(run.exitCode, kExitProject) << run.err;
  EXPECT_EQ(run.err,
            "ets3host: dev1.ext1.bin: no free name for the file's next generation (dev1.ext1.bin "
            "to dev1.ext1.999.bin are all taken)\n");
  EXPECT_EQ(FolderState(projectFolder_), before);
}
}  // namespace
