// ets3host end to end with the test plug-in: registration through the registry
// file, a full run with every call in the log, the failure switches, cancel and
// close, the watchdog, and refused input.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "host/folder_lock.h"
#include "host/run.h"
#include "platform/com/registry.h"
#include "tests/host/host_fixture.h"

namespace {
namespace fs = std::filesystem;

// Concatenates the given number of copies; zero or a negative count gives an empty string.
std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Every test starts with the test plug-in registered in its own registry file.
class HostRun : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    Register(TEST_PLUGIN_PATH);
  }

  // Matches whole lines only, so a line that merely contains the text does not count.
  bool LogHas(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(HostRun, RegistrationWritesTheScriptsEntriesAndUnregistrationRemovesThem) {
  RegistryKey root;
  std::string error;
  ASSERT_EQ(ReadRegistryFile(registry_, &root, &error), S_OK) << error;
  const std::string clsid = "CLSID\\{3F1C2B7A-9D4E-4A61-B5C8-7E2D0F9A6B13}";
  // The class's server path is stored canonical, and the version-independent ProgID points through
  // CurVer at the versioned one.
  EXPECT_EQ(root.Value(clsid + "\\InprocServer32"),
            std::filesystem::canonical(TEST_PLUGIN_PATH).string());
  EXPECT_EQ(root.Value(clsid + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(root.Value("Vespra.TestPlugin\\CurVer"), "Vespra.TestPlugin.1");

  const HostResult unregistered = RunHost({"unregister", TEST_PLUGIN_PATH});
  ASSERT_EQ(unregistered.exitCode, 0) << unregistered.err;
  ASSERT_EQ(ReadRegistryFile(registry_, &root, &error), S_OK) << error;
  // Unregistering removes the class key and the ProgID but keeps the shared CLSID parent key.
  EXPECT_FALSE(root.Find(clsid));
  EXPECT_FALSE(root.Find("Vespra.TestPlugin"));
  EXPECT_TRUE(root.Find("CLSID"));

  // With the ProgID gone, creation fails, and the message names the registry file that was
  // searched.
  const HostResult run = RunDevice({});
  EXPECT_EQ(run.exitCode, kExitPlugin);
  EXPECT_EQ(run.err, "ets3host: cannot create Vespra.TestPlugin (0x800401F3): the registry " +
                         registry_.string() + " has no ProgID Vespra.TestPlugin\n");

  // A module path that does not exist fails registration with the plug-in exit code.
  const HostResult missing = RunHost({"register", (root_ / "missing.so").string()});
  EXPECT_EQ(missing.exitCode, kExitPlugin);
  EXPECT_NE(missing.err.find("registration failed"), std::string::npos) << missing.err;
}

TEST_F(HostRun, APluginModuleThatCannotBeLoadedIsNamedWithTheLoadersMessage) {
  // The copy is registered and then deleted, so the registry names a module that is gone and
  // creation must pass on the loader's own text.
  const std::filesystem::path copy = root_ / "moved-plugin.so";
  std::filesystem::copy_file(TEST_PLUGIN_PATH, copy);
  Register(copy.string());
  std::filesystem::remove(copy);
  const HostResult run = RunDevice({});
  EXPECT_EQ(run.exitCode, kExitPlugin);
  EXPECT_EQ(run.err.find("ets3host: cannot create Vespra.TestPlugin (0x"), 0u) << run.err;
  EXPECT_NE(run.err.find("class {3F1C2B7A-9D4E-4A61-B5C8-7E2D0F9A6B13} module " + copy.string() +
                         " cannot be loaded: " + copy.string() +
                         ": cannot open shared object file: No such file or directory\n"),
            std::string::npos)
      << run.err;
}

TEST_F(HostRun, FullRunLogsEveryCallInOrderAndSavesTheProject) {
  const HostResult run = RunDevice({});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Show: 0x00000000\n");
  // The log must equal this list exactly, so an extra, missing or reordered call fails. The three
  // save lines remove the files the previous generation named.
  const std::vector<std::string> expected{
      "plugin: SetObjects -> 0x00000000",
      "trace: source \"Vespra.TestPlugin.1\"",
      "trace: [1] \"read VantorBlob 00000000 vt 2011 size 16\"",
      "project: WriteExtData \"VantorBlob\" 16 bytes -> 0x00000000",
      "trace: [1] \"write 00000000\"",
      "trace: [1] \"listB 1 name 00000000 text \\\"Switch\\\"\"",
      "project: ListB[1].Name = \"Renamed\"",
      "project: ListB[1].Communication = 0",
      "project: ListB[1].Length = 3",
      "trace: [1] \"association 1 00000000 vt 18 0901\"",
      "project: ListB[1].AddAssociation 1/1/2",
      "project: ListB[1].AddAssociation 1/1/2 (exists)",
      "trace: [1] \"associations 00000000\"",
      "project: ListA[0].Value = 1 (vt 16)",
      "window: ETS3:GETAPPPROC \"GetLifeDeviceConnection\" -> GetAppProc",
      "connection: GetAppProc 0 0 -1 -> 0x00000000",
      "connection: Open -> 0x00000000",
      "trace: [1] \"connection 00000000\"",
      "connection: WriteMemory 2 0xF123 7 0 0 [02 00 00 00 00 00 00] -> 0x00000000",
      "connection: ConfirmMemory 2 0xF123 7 [02 00 00 00 00 00 00] -> 0x00000000",
      "connection: WriteMemory 2 0x0108 8 0 0 [10 11 12 13 14 15 16 17] -> 0x00000000",
      "connection: WriteMemory 2 0xF123 1 0 0 [04] -> 0x00000000",
      "connection: Close",
      "trace: [1] \"address vt 18 1105\"",
      "messagebox: [INFO] flags 0x00002000 \"done\\n\\n\"",
      "plugin: Show -> 0x00000000",
      "save: removed dev1.ext1.bin: the previous generation's file, which project.json no "
      "longer names",
      "save: removed dev1.memory: the previous generation's file, which project.json no longer "
      "names",
      "save: removed dev1.pages: the previous generation's file, which project.json no longer "
      "names",
  };
  EXPECT_EQ(LogLines(), expected);

  const Project saved = LoadProject(projectFolder_);
  const Device& device = saved.devices.at(0);
  // These values are the plug-in's writes, read back from the saved project.
  EXPECT_EQ(device.extData.at("VantorBlob").bytes->at(0), 0x42);
  EXPECT_EQ(device.listB[0].name, "Renamed");
  EXPECT_FALSE(device.listB[0].flags.communication);
  EXPECT_EQ(device.listB[0].length, 3);
  EXPECT_EQ(device.listB[0].associations,
            (std::vector<std::uint16_t>{*ParseGroupAddress("1/1/1"), *ParseGroupAddress("1/1/2")}));
  EXPECT_EQ(device.listA[0].value, 1);
  // The download works like this. Seven bytes at 0xF123 starting with 2 select page 2. Eight bytes
  // at 0x0108 land at page 2 offsets 8 to 15 and in flat memory. The last 1-byte write at 0xF123
  // sets finish to 4.
  EXPECT_EQ(device.memory.selectedPage, 2);
  EXPECT_EQ(device.memory.finish, 4);
  EXPECT_EQ(device.memory.pages[2 * 256 + 8], 0x10);
  EXPECT_EQ(device.memory.pages[2 * 256 + 15], 0x17);
  EXPECT_EQ(device.memory.flat[0x0108], 0x10);
}

// A copy kept by hand under a generation's name and a save's stale temporary go at
// the save, and the log says so.
TEST_F(HostRun, TheLogNamesTheLeftoversTheSaveRemoves) {
  // One file uses a name of the generation scheme and one is a stale save temporary; project.json
  // names neither.
  std::ofstream(projectFolder_ / "dev1.ext1.1.bin") << "a copy kept by hand";
  std::ofstream(projectFolder_ / ".ets3host-save-4242-0") << "half a project";
  const HostResult run = RunDevice({});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(
      LogHas("save: removed dev1.ext1.1.bin: the host keeps this name for generations "
             "of dev1.ext1.bin and project.json does not name it (left by a save that "
             "did not finish, or a copy made by hand)"));
  EXPECT_TRUE(
      LogHas("save: removed .ets3host-save-4242-0: a temporary file left by a save that "
             "did not finish"));
  // The blob's new generation took the copy's name.
  EXPECT_EQ(LoadProject(projectFolder_).devices[0].extData.at("VantorBlob").file,
            "dev1.ext1.1.bin");
}

TEST_F(HostRun, FailureSwitchesReachThePlugin) {
  // --fail-group-addresses appears twice because it shows up in two trace lines.
  const struct {
    std::vector<std::string> switches;
    std::string line;
  } kCases[] = {
      {{"--fail-ext-read"}, "trace: [1] \"read VantorBlob 80004005 vt 0000 size 0\""},
      {{"--ext-read-null"}, "trace: [1] \"read VantorBlob 00000000 vt 0001 size 0\""},
      {{"--ext-read-type", "3"}, "trace: [1] \"read VantorBlob 00000000 vt 0003 size 0\""},
      {{"--fail-ext-write"}, "project: WriteExtData \"VantorBlob\" -> 0x80004005"},
      {{"--no-ext-data"}, "trace: [1] \"no ext data\""},
      {{"--fail-ext-key"}, "trace: [1] \"read  80070057 vt 0000 size 0\""},  // no key, no value
      {{"--fail-listb-name"}, "trace: [1] \"listB 1 name 80004005 null \\\"\\\"\""},
      {{"--null-listb-name"}, "trace: [1] \"listB 1 name 00000000 null \\\"\\\"\""},
      {{"--fail-associations"}, "trace: [1] \"associations 80004005\""},
      {{"--fail-group-addresses"}, "trace: [1] \"association 1 80004005 vt 0 0000\""},
      {{"--fail-group-addresses"}, "trace: [1] \"associations 80004005\""},
      {{"--fail-getappproc"}, "trace: [1] \"connection 80004005\""},
      {{"--no-getappproc"}, "trace: [1] \"no GetAppProc\""},
      {{"--fail-connection-open"}, "trace: [1] \"connection 80004005\""},
  };
  // Each switch is a separate run. The failures reach the plug-in as HRESULTs, so the host still
  // exits 0 and only the traced line differs.
  for (const auto& c : kCases) {
    const HostResult run = RunDevice(c.switches);
    EXPECT_EQ(run.exitCode, 0) << c.switches[0] << run.err;
    EXPECT_TRUE(LogHas(c.line)) << c.switches[0] << " wanted " << c.line;
  }
}

TEST_F(HostRun, ADisabledTraceWritesNoTraceLines) {
  ASSERT_EQ(RunDevice({"--trace-disabled"}).exitCode, 0);
  for (const std::string& line : LogLines()) {
    // Only the numbered trace form is forbidden; a line such as trace: source does not match this
    // prefix.
    EXPECT_TRUE(!line.starts_with("trace: [")) << line;
  }
}

TEST_F(HostRun, CancelAndCloseEndTheDialogWithTwoAndWriteNothing) {
  const struct {
    const char* how;
    const char* line;
  } kCases[] = {
      {"--cancel-after-ms", "host: cancel the plug-in's dialog"},
      {"--close-after-ms", "host: close the plug-in's dialog"},
  };
  for (const auto& c : kCases) {
    // Each case takes its own before-state, and the switch asks the host to end the dialog 5 ms in
    // while the plug-in runs the wait scenario.
    std::map<std::string, FileState> before = FolderState(projectFolder_);
    const HostResult run = RunDevice({c.how, "5"}, "wait");
    ASSERT_EQ(run.exitCode, 0) << c.how << run.err;
    // Both ways of ending the dialog print Show's result as 1.
    EXPECT_EQ(run.out, "Show: 0x00000001\n") << c.how;
    EXPECT_TRUE(LogHas(c.line)) << c.line;
    // Every file byte for byte and mode for mode; only the run's own log is new.
    std::map<std::string, FileState> after = FolderState(projectFolder_);
    before.erase("ets3host.log");
    after.erase("ets3host.log");
    EXPECT_EQ(after, before) << c.how;
  }
}

TEST_F(HostRun, AnUnnamedPositionAnswersNotImplemented) {
  // The wrong-slot scenario makes the plug-in use position 37, and the trace records the HRESULT
  // that came back.
  ASSERT_EQ(RunDevice({}, "wrong-slot").exitCode, 0);
  EXPECT_TRUE(LogHas("trace: [1] \"slot 37 80004001\""));
}

TEST_F(HostRun, AHangingRunIsEndedByTheWatchdogAndNothingIsSaved) {
  const std::string before = ReadText(projectFolder_ / "project.json");
  // A one-second watchdog meets the hang scenario; kExitHung shows the watchdog ended it, and
  // project.json must match byte for byte.
  const HostResult run =
      RunHost({"run", projectFolder_.string(), "--device", "dev1", "--progid", "Vespra.TestPlugin",
               "--timeout-seconds", "1", "--cancel-after-ms", "1"},
              "hang");
  EXPECT_EQ(run.exitCode, kExitHung);
  EXPECT_NE(run.err.find("did not end within 1 s"), std::string::npos) << run.err;
  EXPECT_EQ(ReadText(projectFolder_ / "project.json"), before);
}

TEST_F(HostRun, BadArgumentsAndUnknownDevicesAreRefusedWithTheirExitCode) {
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
  } kCases[] = {
      {{"--device", "nobody"}, kExitProject, "project.json: no device nobody"},
      {{"--device", "dev1", "--bogus", "1"}, kExitUsage, "unknown switch --bogus"},
      {{"--device", "dev1", "--timeout-seconds", "0"}, kExitUsage, "--timeout-seconds wants"},
      {{"--device", "dev1", "--progid", "No.Such.Plugin"},
       kExitPlugin,
       "cannot create No.Such.Plugin"},
  };
  for (const auto& c : kCases) {
    // Every case starts from run and the folder, with the case's switches after them.
    std::vector<std::string> arguments{"run", projectFolder_.string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const HostResult run = RunHost(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST_F(HostRun, ABrokenProjectStopsTheRunNamingFileAndFieldAndEveryFileStays) {
  using nlohmann::json;
  const json saved = json::parse(ReadText(projectFolder_ / "project.json"));
  // Copies the saved document and erases the field the JSON pointer names from its parent object.
  const auto without = [&](const char* pointer) {
    json document = saved;
    const json::json_pointer field(pointer);
    document[field.parent_pointer()].erase(field.back());
    return document.dump(2);
  };
  // Copies the saved document and replaces the pointed field with a value of another type or
  // length.
  const auto with = [&](const char* pointer, const json& value) {
    json document = saved;
    document[json::json_pointer(pointer)] = value;
    return document.dump(2);
  };
  // A 129-character id and a 256-character file name are each one past their limits of 128 and
  // 255.
  const struct {
    const char* file;
    std::string content;
    const char* message;
  } kCases[] = {
      {"project.json", without("/devices/0/list_b/0/priority"),
       "ets3host: project.json: devices[0].list_b[0]: missing field priority\n"},
      {"project.json", with("/devices/0/ext_data_key", 5),
       "ets3host: project.json: devices[0].ext_data_key: expected a text\n"},
      {"dev1.memory", "short",
       "ets3host: dev1.memory: expected 65536 bytes, found 5 (devices[0].memory.file)\n"},
      {"project.json", with("/devices/0/id", std::string(129, 'd')),
       "ets3host: project.json: devices[0].id: expected at most 128 characters, found 129\n"},
      // Characters, not bytes: 5 letters and 300 two-byte ones. An id within the limit
      // that is not all letters, digits, - and _ is refused for that.
      {"project.json", with("/devices/0/id", "ddddd" + Repeated("\u00E9", 300)),
       "ets3host: project.json: devices[0].id: expected at most 128 characters, found 305\n"},
      {"project.json", with("/devices/0/id", Repeated("\u00E9", 100)),
       "ets3host: project.json: devices[0].id: expected letters, digits, - and _ only\n"},
      {"project.json", with("/devices/0/id", "dev.1"),
       "ets3host: project.json: devices[0].id: expected letters, digits, - and _ only\n"},
      {"project.json", with("/devices/0/ext_data/0/file", std::string(256, 'b')),
       "ets3host: project.json: devices[0].ext_data[0].file: expected at most 255 characters, "
       "found 256\n"},
      // Bytes of the file that a terminal would act on or garble are written as \xNN;
      // UTF-8 characters stay.
      {"project.json", "{\"format\": \"\xFF\x1B[2J\"}",
       "ets3host: project.json: not valid JSON: [json.exception.parse_error.101] parse error at "
       "line 1, column 13: syntax error while parsing value - invalid string: ill-formed UTF-8 "
       "byte; last read: '\"\\xFF'\n"},
      {"project.json", "{\"format\": \"M\xC3\xBCnster\xC2\x9B",
       "ets3host: project.json: not valid JSON: [json.exception.parse_error.101] parse error at "
       "line 1, column 23: syntax error while parsing value - invalid string: missing closing "
       "quote; last read: '\"M\xC3\xBCnster\\xC2\\x9B'\n"},
  };
  for (const auto& c : kCases) {
    // Each case rebuilds the folder from the sample, then overwrites one file with the broken
    // content.
    std::filesystem::remove_all(projectFolder_);
    std::filesystem::create_directory(projectFolder_);
    SaveProject(SampleProject(), projectFolder_);
    std::ofstream(projectFolder_ / c.file, std::ios::trunc) << c.content;
    // A known log is planted so the comparison also proves the refused run left its log alone.
    std::ofstream(projectFolder_ / "ets3host.log", std::ios::trunc) << "last run\n";
    const std::map<std::string, FileState> before = FolderState(projectFolder_);
    const HostResult run = RunDevice({});
    EXPECT_EQ(run.exitCode, kExitProject) << c.message;
    EXPECT_EQ(run.err, c.message);
    // Nothing reaches standard output, not even a Show line.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FolderState(projectFolder_), before) << c.message;  // the last run's log included
  }
}

// Two runs on one folder: the second is refused before its session starts, and
// writes nothing, not even its log.
TEST_F(HostRun, ASecondRunOnTheFolderIsRefusedBeforeItsSession) {
  const std::map<std::string, FileState> before = FolderState(projectFolder_);
  // This test process holds the folder's lock for the rest of the test, so the host finds the
  // folder taken.
  const FolderLock firstRun(projectFolder_, "busy");
  const HostResult run = RunDevice({});
  EXPECT_EQ(run.exitCode, kExitProject);
  EXPECT_EQ(run.err, "ets3host: " + projectFolder_.string() +
                         ": another ets3host run holds this project folder\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(FolderState(projectFolder_), before);
}

TEST_F(HostRun, ANameWithNoRoomForItsNextGenerationIsRefusedBeforeShow) {
  Project project = SampleProject();
  // A 252-character name is within the 255 limit, yet the host refuses it because its next
  // generation's name would not fit. The folder is left as it was.
  project.devices[0].extData["VantorBlob"].file = std::string(252, 'b');
  std::filesystem::remove_all(projectFolder_);
  std::filesystem::create_directory(projectFolder_);
  SaveProject(project, projectFolder_);
  const std::map<std::string, FileState> before = FolderState(projectFolder_);
  const HostResult run = RunDevice({});
  EXPECT_EQ(run.exitCode, kExitProject);
  EXPECT_EQ(run.err, "ets3host: " + std::string(252, 'b') +
                         ": the name is too long for the file's next generation\n");
  EXPECT_EQ(FolderState(projectFolder_), before);
}

// The path to the project is re-pointed while the plug-in runs (the test plug-in does
// the renames): the run logs and saves in the folder it locked and loaded, says where
// that is now, and the folder the path leads to instead is left as it was.
TEST_F(HostRun, APathRePointedDuringTheRunLeavesTheSaveInTheFolderItLoaded) {
  // link points at the project and link.next at the copy, so renaming link.next over link switches
  // the link in one step.
  const fs::path link = root_ / "link";
  const fs::path copy = root_ / "copy";
  const fs::path moved = root_ / "moved";
  // In the second case the project folder moves to moved and the copy takes its path, so the
  // loaded folder then sits at moved.
  const struct {
    const char* what;
    fs::path given;                                      // the path the run is given
    std::vector<std::pair<fs::path, fs::path>> renames;  // during the run
    fs::path loadedThen;                                 // where the run's folder is then
    fs::path copyThen;                                   // where the copy is then
  } kCases[] = {
      {"a link switched to a copy", link, {{root_ / "link.next", link}}, projectFolder_, copy},
      {"the folder renamed and a copy put in its place",
       projectFolder_,
       {{projectFolder_, moved}, {copy, projectFolder_}},
       moved,
       projectFolder_},
  };
  for (const auto& c : kCases) {
    // Paths from the previous case are cleared so each case starts from the same layout.
    for (const fs::path& path : {link, root_ / "link.next", copy, moved, projectFolder_}) {
      fs::remove_all(path);
    }
    fs::create_directory(projectFolder_);
    SaveProject(SampleProject(), projectFolder_);
    fs::copy(projectFolder_, copy);
    // Different log contents in the two folders show which one the run wrote to.
    std::ofstream(projectFolder_ / kLogFileName) << "last run\n";
    std::ofstream(copy / kLogFileName) << "the copy's last run\n";
    fs::create_directory_symlink(projectFolder_, link);
    fs::create_directory_symlink(copy, root_ / "link.next");
    const auto copyBefore = FolderState(copy);
    std::string renames;
    // Each rename is two lines, from then to. RunHost passes the parent's environment on, so the
    // plug-in sees this variable until it is unset after the run.
    for (const auto& [from, to] : c.renames) renames += from.string() + "\n" + to.string() + "\n";
    ::setenv("TEST_PLUGIN_RENAMES", renames.c_str(), 1);
    const HostResult run = RunHost({"run", c.given.string(), "--device", "dev1", "--progid",
                                    "Vespra.TestPlugin", "--timeout-seconds", "60"},
                                   "repoint");
    ::unsetenv("TEST_PLUGIN_RENAMES");

    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
    EXPECT_EQ(run.out, "Show: 0x00000000\n") << c.what;
    // The message names the path as given and where the loaded folder is now, resolved after the
    // renames.
    EXPECT_EQ(run.err, "ets3host: " + c.given.string() +
                           " no longer leads to the project folder this run loaded; the run's "
                           "log and the saved project went to that folder, now " +
                           fs::canonical(c.loadedThen).string() + "\n")
        << c.what;
    // The folder the path leads to after the renames must be untouched.
    EXPECT_EQ(FolderState(c.copyThen), copyBefore) << c.what;
    const Project saved = LoadProject(c.loadedThen);
    EXPECT_EQ(saved.devices[0].extData.at("VantorBlob").bytes->at(0), 0x42) << c.what;
    EXPECT_EQ(saved.devices[0].listB[0].name, "Renamed") << c.what;
    const std::string log = ReadText(c.loadedThen / kLogFileName);
    // The log in the loaded folder carries one trace per rename, each with result 0.
    for (const auto& [from, to] : c.renames) {
      EXPECT_NE(log.find("trace: [1] \"rename " + from.string() + " 0\""), std::string::npos)
          << c.what << ": " << log;
    }
    // In that same log, the save's removals follow Show directly.
    EXPECT_NE(log.find("plugin: Show -> 0x00000000\nsave: removed dev1.ext1.bin: "),
              std::string::npos)
        << c.what << ": " << log;
  }
}
}  // namespace
