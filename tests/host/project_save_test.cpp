// A save stopped at each of its steps, by a failure or by the process dying there:
// the folder then holds the old project or the new one, whole, never a mix.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "host/folder_file.h"
#include "host/folder_lock.h"
#include "tests/host/host_fixture.h"

namespace {
namespace fs = std::filesystem;

class ProjectSave : public HostFixture {
 protected:
  // The old generation, alone in the folder, as loaded.
  Project StartFromOld() const {
    fs::remove_all(projectFolder_);
    fs::create_directory(projectFolder_);
    SaveProject(SampleProject(), projectFolder_);
    return LoadProject(projectFolder_);
  }

  // A changed blob and memory, a new value and a renamed object.
  static Project NewGeneration(Project project) {
    Device& device = project.devices[0];
    device.extData["VantorBlob"].bytes->at(0) = 0x42;
    device.extData["Added"].bytes = std::vector<std::uint8_t>{7, 7, 7};
    device.memory.Write(0x0100, std::vector<std::uint8_t>{1, 2});
    device.listB[0].name = "Renamed";
    return project;
  }

  // What a project holds, whatever its files are called.
  static Project Content(Project project) {
    for (Device& device : project.devices) {
      device.memoryFile.clear();
      device.pagesFile.clear();
      for (auto& [name, value] : device.extData) value.file.clear();
    }
    return project;
  }

  // The steps of the save from the old generation to the new one.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    const Project old = StartFromOld();
    SaveProject(NewGeneration(old), projectFolder_, old,
                [&](const std::string& step) { steps.push_back(step); });
    return steps;
  }

  // The regular files of the folder that neither the project nor the host names.
  std::vector<std::string> UnnamedFiles(Project project) const {
    std::set<std::string> named{kProjectFileName, kLogFileName};
    for (Device& device : project.devices) {
      named.insert({device.memoryFile, device.pagesFile});
      for (auto& [key, value] : device.extData) named.insert(value.file);
    }
    std::vector<std::string> unnamed;
    for (const auto& [name, state] : FolderState(projectFolder_)) {
      if (!named.contains(name)) unnamed.push_back(name);
    }
    return unnamed;
  }

  bool HasTemporaries() const {
    const auto state = FolderState(projectFolder_);
    return std::any_of(state.begin(), state.end(),
                       [](const auto& entry) { return entry.first.starts_with(".ets3host"); });
  }
};

TEST_F(ProjectSave, AFailureAtAnyStepBeforeTheReplaceLeavesTheOldProjectFileForFile) {
  const std::vector<std::string> steps = Steps();
  const auto replace = std::find(steps.begin(), steps.end(), "replace project.json");
  ASSERT_NE(replace, steps.end());
  ASSERT_GT(replace - steps.begin(), 4);  // three side files written and placed
  for (std::size_t k = 0; k <= static_cast<std::size_t>(replace - steps.begin()); ++k) {
    const Project old = StartFromOld();
    const auto before = FolderState(projectFolder_);
    std::size_t count = 0;
    EXPECT_THROW(SaveProject(NewGeneration(old), projectFolder_, old,
                             [&](const std::string&) {
                               if (count++ == k) throw ProjectError("injected");
                             }),
                 ProjectError)
        << steps[k];
    EXPECT_EQ(FolderState(projectFolder_), before) << steps[k];
  }
}

TEST_F(ProjectSave, ADeathAtAnyStepLeavesTheOldOrTheNewProjectAndTheNextSaveClearsUp) {
  const std::vector<std::string> steps = Steps();
  const std::size_t replace =
      std::find(steps.begin(), steps.end(), "replace project.json") - steps.begin();
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const Project old = StartFromOld();
    const Project next = NewGeneration(old);
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::size_t count = 0;
      SaveProject(next, projectFolder_, old, [&](const std::string&) {
        if (count++ == k) ::_exit(0);
      });
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_EQ(WEXITSTATUS(status), 0) << steps[k];

    const Project loaded = LoadProject(projectFolder_);
    EXPECT_EQ(Content(loaded), Content(k > replace ? next : old)) << steps[k];
    SaveProject(NewGeneration(NewGeneration(loaded)), projectFolder_, loaded);
    const Project saved = LoadProject(projectFolder_);
    EXPECT_EQ(UnnamedFiles(saved), std::vector<std::string>{}) << steps[k];
    EXPECT_EQ(Content(saved), Content(NewGeneration(NewGeneration(loaded))));
  }
}

TEST_F(ProjectSave, GenerationsTakeTurnsBetweenTwoNamesAndLeaveNothingBehind) {
  Project project = StartFromOld();
  for (int round = 0; round < 3; ++round) {
    Project next = project;
    next.devices[0].extData["VantorBlob"].bytes->at(0) = static_cast<std::uint8_t>(round);
    next.devices[0].memory.Write(0, std::vector<std::uint8_t>{static_cast<std::uint8_t>(round)});
    EXPECT_TRUE(SaveProject(next, projectFolder_, project).empty());
    project = LoadProject(projectFolder_);
    const Device& device = project.devices[0];
    const bool odd = round % 2 == 0;
    EXPECT_EQ(device.memoryFile, odd ? "dev1.1.memory" : "dev1.memory");
    EXPECT_EQ(device.pagesFile, "dev1.pages");  // unchanged, so kept
    EXPECT_EQ(device.extData.at("VantorBlob").file, odd ? "dev1.ext1.1.bin" : "dev1.ext1.bin");
    EXPECT_EQ(FolderState(projectFolder_).size(), 4u);  // project.json and three side files
  }
}

// A project whose memory was never saved (project.json names no memory files)
// gets them at its next save, so that project.json names every side file.
TEST_F(ProjectSave, MemoryThatWasNeverSavedGetsItsFilesWhenItChanges) {
  nlohmann::json text = nlohmann::json::parse(ProjectText(StartFromOld()));
  text["devices"][0].erase("memory");
  std::ofstream(projectFolder_ / kProjectFileName) << text.dump();
  const Project old = LoadProject(projectFolder_);
  ASSERT_TRUE(old.devices[0].memoryFile.empty());
  Project next = old;
  next.devices[0].memory.Write(0x0100, std::vector<std::uint8_t>{9});
  EXPECT_TRUE(SaveProject(next, projectFolder_, old).empty());
  EXPECT_EQ(LoadProject(projectFolder_).devices[0].memory, next.devices[0].memory);
}

TEST_F(ProjectSave, ASecondSaveOfTheFolderAtTheSameTimeIsRefused) {
  const Project old = StartFromOld();
  const auto before = FolderState(projectFolder_);
  std::string refusal;
  SaveProject(NewGeneration(old), projectFolder_, old, [&](const std::string& step) {
    if (step != "replace project.json") return;
    try {
      SaveProject(NewGeneration(old), projectFolder_, old);
    } catch (const ProjectError& error) {
      refusal = error.what();
    }
  });
  EXPECT_EQ(refusal, projectFolder_.string() + ": another ets3host is saving this project");
  EXPECT_EQ(Content(LoadProject(projectFolder_)), Content(NewGeneration(old)));
}

// Two runs loaded the same generation: the later save would delete the blob the
// earlier one's project.json names, and drop its changes without a word.
TEST_F(ProjectSave, AProjectChangedSinceItWasLoadedIsRefusedAndLeftAsItIs) {
  const Project old = StartFromOld();
  Project other = old;
  other.devices[0].extData["VantorBlob"].bytes->at(1) = 0x17;
  SaveProject(other, projectFolder_, old);
  const auto before = FolderState(projectFolder_);
  try {
    SaveProject(NewGeneration(old), projectFolder_, old);
    ADD_FAILURE() << "saved over a newer generation";
  } catch (const ProjectError& error) {
    EXPECT_EQ(std::string(error.what()),
              "project.json: not saved: it was changed since this run loaded it; the project "
              "on disk is left as it is");
  }
  EXPECT_EQ(FolderState(projectFolder_), before);
}

// The refusal names the file that changed: a side file rewritten in place, or
// project.json itself.
TEST_F(ProjectSave, AChangeFromOutsideIsNamedByTheFileThatChanged) {
  const struct {
    const char* file;
    std::string bytes;  // empty: project.json with a group address renamed
  } kCases[] = {
      {"dev1.memory", std::string(device_memory::kSize, '\0')},
      {"dev1.ext1.bin", std::string(16, 'x')},
      {"project.json", ""},
  };
  for (const auto& c : kCases) {
    const Project old = StartFromOld();
    if (c.bytes.empty()) {
      Project renamed = old;
      renamed.groupAddresses[0].name = "Renamed";
      std::ofstream(projectFolder_ / kProjectFileName, std::ios::trunc) << ProjectText(renamed);
    } else {
      std::ofstream(projectFolder_ / c.file, std::ios::binary | std::ios::trunc) << c.bytes;
    }
    const auto before = FolderState(projectFolder_);
    try {
      SaveProject(NewGeneration(old), projectFolder_, old);
      ADD_FAILURE() << c.file << ": saved over a change from outside";
    } catch (const ProjectError& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string(c.file) +
                    ": not saved: it was changed since this run loaded it; the project on disk "
                    "is left as it is");
    }
    EXPECT_EQ(FolderState(projectFolder_), before) << c.file;
  }
}

// The run holds the folder's lock itself; its save works under it.
TEST_F(ProjectSave, ASaveUnderTheRunsOwnLockGoesThrough) {
  const Project old = StartFromOld();
  const FolderLock lock(projectFolder_, "busy");
  EXPECT_THROW(SaveProject(NewGeneration(old), projectFolder_, old), ProjectError);
  EXPECT_TRUE(SaveProject(NewGeneration(old), lock, old).empty());
  EXPECT_EQ(Content(LoadProject(projectFolder_)), Content(NewGeneration(old)));
}

// A full disk is named by the file the bytes were for, not by the hidden temporary.
TEST_F(ProjectSave, AFullDiskIsReportedForTheProjectFile) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  const std::string text = "{}";
  try {
    WriteAll(full, kProjectFileName, text.data(), text.size());
    ADD_FAILURE() << "wrote to a full disk";
  } catch (const ProjectError& error) {
    EXPECT_EQ(std::string(error.what()), "project.json: no space left");
  }
  ::close(full);
}

// Files of the project's own names' turns that nothing names go at the next save;
// files of other names stay.
TEST_F(ProjectSave, ASaveRemovesLeftoversOfItsOwnNamesOnly) {
  const Project old = StartFromOld();
  for (const char* name : {"dev1.7.memory", "dev1.ext1.2.bin", "dev1.ext2.bin", "dev1.07.memory",
                           "dev1.backup.memory", "notes.1.txt"})
    std::ofstream(projectFolder_ / name) << "x";
  SaveProject(NewGeneration(old), projectFolder_, old);
  EXPECT_EQ(UnnamedFiles(LoadProject(projectFolder_)),
            (std::vector<std::string>{"dev1.07.memory", "dev1.backup.memory", "notes.1.txt"}));
}

// Nothing leaves the folder without a line that names it and says why: the
// temporaries and leftovers of an earlier save, a copy kept under a generation's name,
// and the previous generation's files.
TEST_F(ProjectSave, EveryFileASaveRemovesIsNamedWithTheReason) {
  const Project old = StartFromOld();
  for (const char* name : {".ets3host-save-1-0", "dev1.ext1.1.bin", "dev1.7.memory", "notes.1.txt"})
    std::ofstream(projectFolder_ / name) << "x";
  const auto before = FolderState(projectFolder_);
  std::vector<std::string> lines;
  SaveProject(NewGeneration(old), projectFolder_, old, {},
              [&](const std::string& line) { lines.push_back(line); });
  std::sort(lines.begin(), lines.end());
  const std::string leftover =
      " and project.json does not name it (left by a save that did not finish, or a copy made "
      "by hand)";
  const std::string previous =
      ": the previous generation's file, which project.json no longer "
      "names";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "removed .ets3host-save-1-0: a temporary file left by a save that did not "
                       "finish",
                       "removed dev1.7.memory: the host keeps this name for generations of "
                       "dev1.memory" +
                           leftover,
                       "removed dev1.ext1.1.bin: the host keeps this name for generations of "
                       "dev1.ext1.bin" +
                           leftover,
                       "removed dev1.ext1.bin" + previous,
                       "removed dev1.memory" + previous,
                   }));
  // Every file that is gone or another has its line; project.json is replaced.
  const auto after = FolderState(projectFolder_);
  std::vector<std::string> gone;
  for (const auto& [name, state] : before) {
    const auto now = after.find(name);
    if (name != kProjectFileName && (now == after.end() || now->second != state))
      gone.push_back("removed " + name);
  }
  std::vector<std::string> named;
  for (const std::string& line : lines) named.push_back(line.substr(0, line.find(':')));
  EXPECT_EQ(named, gone);
}

// A file the save cannot remove stays, and its line names it, says why it was to go and
// why it stays; the previous generation's file is reported on return too. The removal
// fails because a folder takes the file's place just before it.
TEST_F(ProjectSave, AFileTheSaveCannotRemoveIsNamedWithBothReasons) {
  const std::string leftover =
      " and project.json does not name it (left by a save that did not finish, or a copy made "
      "by hand)";
  const struct {
    const char* file;
    std::string line;
    std::vector<std::string> problems;
  } kCases[] = {
      {".ets3host-save-1-0",
       "could not remove .ets3host-save-1-0 (Is a directory): a temporary file left by a save "
       "that did not finish",
       {}},
      {"dev1.7.memory",
       "could not remove dev1.7.memory (Is a directory): the host keeps this name for "
       "generations of dev1.memory" +
           leftover,
       {}},
      {"dev1.memory",
       "could not remove dev1.memory (Is a directory): the previous generation's file, which "
       "project.json no longer names",
       {"dev1.memory: no longer needed, but cannot be removed: Is a directory"}},
  };
  for (const auto& c : kCases) {
    const Project old = StartFromOld();
    if (!fs::exists(projectFolder_ / c.file)) std::ofstream(projectFolder_ / c.file) << "x";
    std::vector<std::string> lines;
    const std::vector<std::string> problems = SaveProject(
        NewGeneration(old), projectFolder_, old,
        [&](const std::string& step) {
          if (step != std::string("remove ") + c.file) return;
          fs::remove(projectFolder_ / c.file);
          fs::create_directory(projectFolder_ / c.file);
        },
        [&](const std::string& line) { lines.push_back(line); });
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.file;
    EXPECT_EQ(problems, c.problems) << c.file;
    EXPECT_TRUE(fs::is_directory(projectFolder_ / c.file)) << c.file;
    EXPECT_EQ(Content(LoadProject(projectFolder_)), Content(NewGeneration(old))) << c.file;
  }
}

// Names load up to the file system's limit as long as their next generation fits; a
// device id fits whenever it loads.
TEST_F(ProjectSave, LongNamesAreRefusedBeforeTheSessionOrSaved) {
  struct Case {
    std::string blobFile;
    std::string id;
    bool savable;
  };
  const Case cases[] = {
      {std::string(123, 'b') + ".blob", "dev1", true},
      {std::string(128, 'b'), "dev1", true},
      {"b.blob", std::string(128, 'd'), true},
      {std::string(246, 'b') + ".blob", "dev1", true},
      {std::string(247, 'b') + ".blob", "dev1", false},
      {std::string(255, 'b'), "dev1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blobFile.size());
    SCOPED_TRACE(c.id.size());
    fs::remove_all(projectFolder_);
    fs::create_directory(projectFolder_);
    Project project = SampleProject();
    project.devices[0].id = c.id;
    project.devices[0].extData["VantorBlob"].file = c.blobFile;
    SaveProject(project, projectFolder_);
    const Project loaded = LoadProject(projectFolder_);
    if (!c.savable) {
      EXPECT_THROW(CheckNamesSavable(loaded, OpenFolder(projectFolder_)), ProjectError);
      continue;
    }
    EXPECT_NO_THROW(CheckNamesSavable(loaded, OpenFolder(projectFolder_)));
    for (int round = 0; round < 3; ++round) {
      const Project current = LoadProject(projectFolder_);
      Project next = current;
      next.devices[0].extData["VantorBlob"].bytes->at(2) = static_cast<std::uint8_t>(round);
      next.devices[0].extData["Added"].bytes = std::vector<std::uint8_t>{1};
      EXPECT_NO_THROW(SaveProject(next, projectFolder_, current));
    }
    EXPECT_EQ(LoadProject(projectFolder_).devices[0].extData["VantorBlob"].bytes->at(2), 2);
  }
}
}  // namespace
