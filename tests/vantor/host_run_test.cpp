// The whole road: ets3host loads libvantor.so through the registry and drives it
// through an exchange with the scripted program in the baggage folder; the project on
// disk then holds exactly what the program stored, written in the fixed order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/host/host_fixture.h"
#include "tests/support/scoped_pipe_folder.h"
#include "tests/support/waiting.h"
#include "tests/vantor/baggage_folder.h"
#include "vantor/exchange_blocks.h"

namespace {

// The key under which dev1 stores its blob, both before the run and in the saved project.
constexpr const char* kBlobKey = "VantorBlob";

class VantorHostRunTest : public HostFixture {
 protected:
  // Each test starts from one saved project: two group addresses and device dev1 with a
  // DeviceBlob-sized blob of 0x11 bytes, three list-A entries and three list-B objects. The
  // plug-in library is then registered with the host.
  void SetUp() override {
    HostFixture::SetUp();
    Project project;
    project.groupAddresses = {{*ParseGroupAddress("1/1/1"), "Light kitchen"},
                              {*ParseGroupAddress("1/2/0"), "Socket kitchen"}};
    Device device;
    device.id = "dev1";
    device.extDataKey = kBlobKey;
    device.individualAddress = ParseIndividualAddress("1.1.5");
    device.extData[kBlobKey].bytes = std::vector<std::uint8_t>(PayloadSize::DeviceBlob, 0x11);
    device.listA = {{"0 Device", 1}, {"1 Enable", 1}, {"2 Switch", 1}};
    device.listB = {
        {4, "Switch", {true, false, true, false, true}, 2, 1, {*ParseGroupAddress("1/1/1")}},
        {5, "Status", {}, 0, 1, {}},
        {11, "abcdefghijklmnopqrstuvwxyz1234", {}, 1, 1, {}}};
    project.devices.push_back(device);
    SaveProject(project, projectFolder_);
    const HostResult registered = RunHost({"register", VANTOR_LIBRARY});
    // Registration must succeed before a run can load the library.
    ASSERT_EQ(registered.exitCode, 0) << registered.err;
  }

  HostResult run(const std::vector<std::string>& switches = {}) {
    std::vector<std::string> arguments{"run",  projectFolder_.string(), "--device",
                                       "dev1", "--timeout-seconds",     "60"};
    // Extra switches go after the defaults, so a case adds its own behaviour on top of the
    // 60-second timeout.
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    return RunHost(arguments);
  }

  // The position of the first log line that contains `text`.
  std::ptrdiff_t firstLine(const std::string& text) {
    // Returns -1 when no line holds the text. The order check and the trace checks rely on that.
    const auto lines = LogLines();
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    });
    return found == lines.end() ? -1 : found - lines.begin();
  }

  // Both folders live for the whole test, so the pipe's socket and the scripted program stay in
  // place across cases.
  ScopedPipeFolder pipeFolder_;
  ScopedBaggageFolder baggage_;
};

TEST_F(VantorHostRunTest, ProjectHoldsWhatTheProgramStored) {
  ScriptFullSave(baggage_);

  const HostResult result = run();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("Show: 0x00000000"), std::string::npos) << result.out;
  EXPECT_EQ(baggage_.programLog(), FullSaveProgramLog());

  const Project saved = LoadProject(projectFolder_);
  const Device& device = saved.devices.at(0);
  // The blob changed from 0x11 to 0x5A bytes, so the program's store reached the project on disk.
  EXPECT_EQ(device.extData.at(kBlobKey).bytes,
            std::vector<std::uint8_t>(PayloadSize::DeviceBlob, 0x5A));
  EXPECT_EQ(device.listA[1].value, 1);
  EXPECT_EQ(device.listA[2].value, 0);
  EXPECT_EQ(device.listB[0].name, "Renamed");
  EXPECT_EQ(device.listB[2].name, "abcdefghijklmnopqrstuvwxyz1234");
  EXPECT_EQ(device.listB[1].flags, (ObjectFlags{true, true, false, true, false}));
  EXPECT_EQ(device.listB[2].associations, std::vector<std::uint16_t>{0x0A00});

  // Used table, list B, flags, associations, blob: whatever the order of the stores.
  const std::ptrdiff_t order[] = {firstLine("ListA[2]"), firstLine("ListB[1].Name"),
                                  firstLine("ListB[2].Communication"), firstLine(".AddAssociation"),
                                  firstLine("WriteExtData")};
  // Every step must be found, because -1 fails the EXPECT_GE. Each step must also come strictly
  // after the one before it.
  for (std::size_t i = 0; i < std::size(order); ++i) {
    EXPECT_GE(order[i], 0) << i;
    if (i > 0) {
      EXPECT_LT(order[i - 1], order[i]) << i;
    }
  }
}

TEST_F(VantorHostRunTest, DownloadFillsTheDevicesPage) {
  // One page as the program's debug page sends it: select, 32 window writes, finish.
  std::string script = "request 2 30\nsend 0 30 2=7 6=3\n";
  for (int j = 0; j < 32; ++j) {
    // Window write j carries length 8 with 8*j in byte 6. Bytes 7 to 14 hold the value j.
    script += "send 32 50 2=8 6=" + std::to_string(8 * j);
    for (int k = 0; k < 8; ++k) script += " " + std::to_string(7 + k) + "=" + std::to_string(j);
    script += "\nread 50\n";
  }
  // The finish control carries length 1 with 2 in byte 6. After it, request 3 waits for an idle
  // notice.
  script += "send 0 30 2=1 6=2\nrequest 3 30\nend\n";
  baggage_.script(script);

  const HostResult result = run();
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("Show: 0x00000000"), std::string::npos) << result.out;
  const auto log = baggage_.programLog();
  ASSERT_EQ(log.size(), 35u);
  EXPECT_EQ(log.front(), "read 2 30 1 0 0000000000000000");
  // For j = 31 the echo holds offset 8*31 = 248 = 0xF8, followed by the data byte 31 = 0x1F.
  EXPECT_EQ(log[32], "read 32 13 32 0 F81F1F1F1F1F1F00");  // the 13-byte echo ends at byte 12
  EXPECT_EQ(log[33], "read 3 30 11 0 0000000000000000");   // an idle notice ends the read

  const DeviceMemory memory = LoadProject(projectFolder_).devices.at(0).memory;
  std::vector<std::uint8_t> page(DevicePaging::PageSize);
  // Write j fills offsets 8j to 8j+7 with j, so byte i of the page holds i/8. For example, byte
  // 250 holds 31.
  for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<std::uint8_t>(i / 8);
  EXPECT_TRUE(
      std::equal(page.begin(), page.end(), memory.pages.begin() + 3 * DevicePaging::PageSize));
  EXPECT_EQ(memory.selectedPage, 3);
  // Comes from byte 6 of the final control message.
  EXPECT_EQ(memory.finish, 2);
}

TEST_F(VantorHostRunTest, FailureSwitchesOfTheTool) {
  struct Case {
    const char* name;
    std::vector<std::string> switches;
    const char* script;
    const char* show;
    const char* programLine;  // the program's first log line, or nullptr
    const char* hostLine;     // a text that a line of the host's log holds, or nullptr
    bool traced;              // whether the plug-in wrote a trace line
  };
  const Case cases[] = {
      {"ExtDataReadsNull",
       {"--ext-read-null"},
       "request 7 65006\nend\n",
       "Show: 0x00000000",
       "read 7 65006 1 0 FFFFFFFFFFFFFFFF",
       nullptr,
       false},
      {"ExtDataWriteFails",
       {"--fail-ext-write"},
       "store 6 blob.bin\nend\n",
       "Show: 0x00000000",
       nullptr,
       "trace: [2] \"WriteExtData failed [",
       true},
      {"WriteFailureBox",
       {"--fail-ext-write"},
       "store 6 blob.bin\nend\n",
       "Show: 0x00000000",
       nullptr,
       "messagebox: [INFO]",
       true},
      {"TraceDisabled",
       {"--fail-ext-write", "--trace-disabled"},
       "store 6 blob.bin\nend\n",
       "Show: 0x00000000",
       nullptr,
       nullptr,
       false},
      {"NoConnectionFunction",
       {"--no-getappproc"},
       "request 2 30\nend\n",
       "Show: 0x00000000",
       "read 2 30 1 1 0000000000000000",
       nullptr,
       false},
      {"ConnectionDoesNotOpen",
       {"--fail-connection-open"},
       "request 2 30\nend\n",
       "Show: 0x00000000",
       "read 2 30 1 1 0000000000000000",
       nullptr,
       false},
      {"NoExtensionData",
       {"--no-ext-data"},
       "end\n",
       "Show: 0x80004005",
       nullptr,
       "Failed to get IDeviceExtData interface [80004002]",
       true},
  };
  // The blob that each store case sends.
  baggage_.payload("blob.bin", std::vector<std::uint8_t>(PayloadSize::DeviceBlob, 0x5A));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    baggage_.script(c.script);
    // Removing the host's log before each run keeps the lines of earlier cases from satisfying
    // firstLine.
    std::filesystem::remove(projectFolder_ / "ets3host.log");
    const HostResult result = run(c.switches);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find(c.show), std::string::npos) << result.out;
    if (c.programLine) {
      ASSERT_FALSE(baggage_.programLog().empty());
      EXPECT_EQ(baggage_.programLog().front(), c.programLine);
    }
    if (c.hostLine) {
      EXPECT_GE(firstLine(c.hostLine), 0);
    }
    // Checked both ways, so a trace line in a case that expects none fails as well.
    EXPECT_EQ(firstLine("trace: [2]") >= 0, c.traced);
  }
}

TEST_F(VantorHostRunTest, CancelledRunLeavesTheProjectAsItWas) {
  baggage_.payload("blob.bin", std::vector<std::uint8_t>(PayloadSize::DeviceBlob, 0x5A));
  // The cancel at 500 ms lands inside the 3000 ms pause, after the blob has been stored in the
  // model.
  baggage_.script("request 7 65006\nstore 6 blob.bin\npause 3000\nend\n");
  const Project before = LoadProject(projectFolder_);
  const HostResult result = run({"--cancel-after-ms", "500"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Show reports S_FALSE for the cancelled run.
  EXPECT_NE(result.out.find("Show: 0x00000001"), std::string::npos) << result.out;
  // The whole device list must be unchanged, so nothing stored before the cancel reached the disk.
  EXPECT_EQ(LoadProject(projectFolder_).devices, before.devices);
}

// Whether a process runs the baggage folder's program (a zombie runs nothing).
bool ProgramRuns(const std::filesystem::path& program) {
  // Entries that are not processes, or whose exe link can't be read (such as a zombie's), give n
  // <= 0 and are skipped. readlink does not add a terminator, so the string is built from n.
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    char target[4096];
    const ssize_t n = ::readlink((entry.path() / "exe").c_str(), target, sizeof target);
    if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == program.string()) return true;
  }
  return false;
}

// However the tool ends, the program it started ends with it and the pipe's socket goes.
TEST_F(VantorHostRunTest, TheProgramAndItsSocketEndWithTheTool) {
  struct Case {
    const char* how;
    std::vector<std::string> switches;
    int exitCode;
  };
  // The watchdog ends the tool after 3 s with exit code 4. Closing the dialog at 1.5 s ends it
  // with 0. In both cases the program is still inside its 60-second pause.
  const Case cases[] = {
      {"the watchdog", {"--timeout-seconds", "3"}, 4},
      {"the dialog is closed", {"--timeout-seconds", "60", "--close-after-ms", "1500"}, 0},
  };
  const std::filesystem::path program = baggage_.programFolder() / "ostrel";
  baggage_.script("request 7 65006\npause 60000\nend\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    std::vector<std::string> arguments{"run", projectFolder_.string(), "--device", "dev1"};
    arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
    const HostResult result = RunHost(arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    ASSERT_FALSE(baggage_.programLog().empty());  // it was running when the tool ended
    // The program may end a little after the tool, so the check waits up to kPeerPatience.
    EXPECT_TRUE(WaitUntil([&] { return !ProgramRuns(program); }, kPeerPatience));
    // The "piping" socket in the pipe folder must be gone once the tool has ended.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(pipeFolder_.path()) / "piping"));
  }
}
}  // namespace
