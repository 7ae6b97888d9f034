// Whole runs: the stand-in ETS3 host loads the plug-in, which starts the program
// on a copy of the demo project; the program's user saves or cancels, and the
// project on disk shows the outcome.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "ostrel/project/blob_layout.h"
#include "ostrel/project/script_slot.h"
#include "tests/ostrel/host_run.h"
#include "tests/support/child_processes.h"
#include "tests/support/waiting.h"

using namespace project;

namespace {

constexpr std::size_t kBlobSize = 54498;

TEST(EndToEnd, SaveWritesTheRenamedObjectAndTheBlobIntoTheProject) {
  HostRun run(kBuiltPrograms);
  const std::string blobBefore = run.ReadProjectFile("vespra16.blob");
  ASSERT_EQ(run.RunDevice("save"), 0);
  EXPECT_NE(run.ReadProjectFile("ets3host.log").find("project:"), std::string::npos);
  EXPECT_NE(run.ReadProjectFile("project.json").find(kDriverRename), std::string::npos);
  // A save writes a changed side file under a fresh name that project.json gives.
  const std::string blobAfter = run.ReadProjectFile(nlohmann::json::parse(
      run.ReadProjectFile("project.json"))["devices"][0]["ext_data"][0]["file"]);
  ASSERT_EQ(blobAfter.size(), kBlobSize);
  EXPECT_NE(blobAfter.find(kDriverRename), std::string::npos);
  EXPECT_NE(blobAfter, blobBefore);
}

TEST(EndToEnd, ChosenTypesAndModelReachTheProject) {
  HostRun run(kBuiltPrograms);
  ASSERT_EQ(run.RunDevice("types"), 0);
  const std::string json = run.ReadProjectFile("project.json");
  const std::string blob =
      run.ReadProjectFile(nlohmann::json::parse(json)["devices"][0]["ext_data"][0]["file"]);
  ASSERT_EQ(blob.size(), kBlobSize);
  EXPECT_EQ(static_cast<unsigned char>(blob[8542]), 1);  // the 6-input, 4-output model
  EXPECT_EQ(blob[BlobOffset::ScenesEnabled], 0);         // their object went with O1's type
  for (const char* name : {"Motor 1 Move", "Motor 1 Direction", "Input 03 Dimming"})
    EXPECT_NE(blob.find(name), std::string::npos) << name;
  // The objects ETS3 lists for the device carry the new names.
  for (const char* name : {"Motor 1 Move", "Motor 1 Direction"})
    EXPECT_NE(json.find(name), std::string::npos) << name;
}

// What the driver's "report" user read from the pages, by what it names.
std::map<std::string, std::string> ReadReport(const std::filesystem::path& path) {
  std::map<std::string, std::string> shown;
  std::ifstream in(path);
  for (std::string what, value; in >> what && std::getline(in >> std::ws, value);)
    shown[what] = value.substr(0, value.find('\r'));
  return shown;
}

// The "edit" user changes every page and saves; the next start shows it all.
TEST(EndToEnd, EditsOnEveryPageShowAfterSaveAndANewStart) {
  HostRun run(kBuiltPrograms);
  ASSERT_EQ(run.RunDevice("edit"), 0);
  const auto reportPath = run.project().parent_path() / "report.txt";
  setenv("OSTREL_TEST_REPORT", reportPath.c_str(), 1);
  ASSERT_EQ(run.RunDevice("report"), 0);
  unsetenv("OSTREL_TEST_REPORT");
  const std::map<std::string, std::string> expected = {
      {"mode", "2"},
      {"type3", "2"},
      {"status12", "0"},
      {"bitScript1", "1"},
      {"delayOn1", "250"},
      {"blindTime2", "40"},
      {"powerOnScript1", "Enciende O1;"},
      {"block00type", "2"},
      {"block11type", "1"},
      {"block11input1", "1"},
  };
  EXPECT_EQ(ReadReport(reportPath), expected);
}

TEST(EndToEnd, CancelLeavesTheProjectUntouched) {
  HostRun run(kBuiltPrograms);
  const std::string jsonBefore = run.ReadProjectFile("project.json");
  const std::string blobBefore = run.ReadProjectFile("vespra16.blob");
  ASSERT_EQ(run.RunDevice("cancel"), 0);
  // A run that the plug-in wrote nothing back from leaves every file as it was.
  EXPECT_EQ(run.ReadProjectFile("project.json"), jsonBefore);
  EXPECT_EQ(run.ReadProjectFile("ets3host.log").find("project:"), std::string::npos);
  EXPECT_EQ(run.ReadProjectFile("vespra16.blob"), blobBefore);
}

// A tool that is killed outright, with no chance to end what it started, still takes
// the window with it: nothing would ever serve or close it.
TEST(EndToEnd, TheProgramEndsWhenTheToolIsKilled) {
  HostRun run(kBuiltPrograms);
  const std::string timesPath = (run.project() / "driver-times.txt").string();
  setenv("OSTREL_TEST_TIMES", timesPath.c_str(), 1);
  const pid_t host = run.StartDevice("idle");
  std::optional<pid_t> program;
  ASSERT_TRUE(WaitUntil(
      [&] {
        program = ChildRunning(host, OSTREL_TEST_DRIVER);
        return program && ReadDriverTimes(timesPath).editable != 0;
      },
      HostRun::kRunTimeout));
  unsetenv("OSTREL_TEST_TIMES");
  ::kill(host, SIGKILL);
  ASSERT_TRUE(WaitForChild(host, kPeerPatience));
  EXPECT_TRUE(WaitUntil([&] { return !ProcessRuns(*program); }, kPeerPatience));
}

// The plug-in and the program read the same environment: a refused value is said once,
// with the value used instead.
TEST(EndToEnd, ARefusedSettingIsSaidOnceWithTheValueUsed) {
  HostRun run(kBuiltPrograms);
  setenv("VANTOR_BAGGAGE_NUMBER", "13x", 1);
  const int status = run.RunDevice("cancel");
  unsetenv("VANTOR_BAGGAGE_NUMBER");
  ASSERT_EQ(status, 0);
  const std::string output = run.HostOutput();
  const std::string said =
      "settings: VANTOR_BAGGAGE_NUMBER must be a number from 0 to 255, not \"13x\"; 131 is used\n";
  const std::size_t first = output.find(said);
  ASSERT_NE(first, std::string::npos) << output;
  EXPECT_EQ(output.find(said, first + 1), std::string::npos) << output;
}

// The Debug page's download goes through the plug-in into the host's live
// connection: the simulated device's paged memory in the project holds the
// module pages the program built, and the finish carries their even count.
TEST(EndToEnd, DownloadWritesTheModulePagesIntoTheSimulatedDevice) {
  HostRun run(kBuiltPrograms);
  const auto imagePath = run.project().parent_path() / "image.bin";
  setenv("OSTREL_TEST_IMAGE", imagePath.c_str(), 1);
  ASSERT_EQ(run.RunDevice("download"), 0);
  unsetenv("OSTREL_TEST_IMAGE");

  std::ifstream in(imagePath, std::ios::binary);
  const std::string image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(image.empty());
  ASSERT_EQ(image.size() % 256, 0u);
  const std::size_t pages = image.size() / 256;
  const auto memory =
      nlohmann::json::parse(run.ReadProjectFile("project.json"))["devices"][0]["memory"];
  const std::string written = run.ReadProjectFile(memory["pages_file"]);
  ASSERT_GE(written.size(), image.size());
  EXPECT_EQ(written.substr(0, image.size()), image);
  EXPECT_EQ(written[image.size()], '\xFF');  // nothing behind the module pages
  EXPECT_EQ(memory["finish"], std::max<std::size_t>(2, pages + pages % 2));
  // The first page carries the device's individual address 1.1.5.
  EXPECT_EQ(static_cast<unsigned char>(image[23]), 0x11);
  EXPECT_EQ(static_cast<unsigned char>(image[24]), 0x05);
}

// The device's lists given an entry for every object slot, as a product that
// lists them all would have, so that the objects of every range reach ETS3.
void ListEverySlot(const HostRun& run) {
  auto project = nlohmann::json::parse(run.ReadProjectFile("project.json"));
  auto& device = project["devices"][0];
  for (std::size_t n = device["list_a"].size(); n < 255; ++n) {
    const std::string number = std::to_string(n + 1);
    device["list_a"].push_back({{"name", number + "-Object " + number}, {"value", 0}});
    device["list_b"].push_back({{"number", n},
                                {"name", ""},
                                {"flags",
                                 {{"communication", false},
                                  {"read", false},
                                  {"write", false},
                                  {"transmit", false},
                                  {"update", false}}},
                                {"priority", 0},
                                {"length", 1},
                                {"associations", nlohmann::json::array()}});
  }
  std::ofstream(run.project() / "project.json") << project.dump(1);
}

// What ETS3 holds for the device after a run.
struct SavedDevice {
  nlohmann::json project;
  std::string blob;

  explicit SavedDevice(const HostRun& run)
      : project(nlohmann::json::parse(run.ReadProjectFile("project.json"))),
        blob(run.ReadProjectFile(device()["ext_data"][0]["file"])) {}

  nlohmann::json& device() { return project["devices"][0]; }
  std::uint8_t at(std::size_t offset) const { return static_cast<std::uint8_t>(blob.at(offset)); }

  // The list-B number of the object named `name`, marked used by the list-A item
  // that serves it (the one whose text starts with the object's number); -1 when none is.
  int UsedObject(const std::string& name) {
    for (std::size_t n = 0; n < device()["list_b"].size(); ++n) {
      if (device()["list_b"][n]["name"] != name) continue;
      const std::string number = std::to_string(n + 1) + "-";
      for (const auto& item : device()["list_a"])
        if (item["name"].get<std::string>().starts_with(number) && item["value"] == 1)
          return static_cast<int>(n);
    }
    return -1;
  }

  // The script slot owned by `object`, as its header names it.
  std::optional<std::pair<int, std::string>> Script(std::uint8_t kind, std::uint8_t subKind,
                                                    std::uint8_t number) const {
    for (std::size_t slot = 0; slot < kScriptSlotRecords; ++slot) {
      const std::size_t start = BlobOffset::ScriptSlots + slot * kScriptSlotSize;
      if (at(start + ScriptSlotOffset::Kind) != kind ||
          at(start + ScriptSlotOffset::SubKind) != subKind ||
          at(start + ScriptSlotOffset::Number) != number)
        continue;
      const std::string text = blob.substr(start + ScriptSlotOffset::Text, kScriptTextSize);
      return std::pair{int{at(start + ScriptSlotOffset::ObjectSlot)},
                       text.substr(0, text.find('\0'))};
    }
    return std::nullopt;
  }
};

// The project's device with its scenes off and empty, as before anybody set one.
void ClearScenes(const HostRun& run) {
  const auto project = nlohmann::json::parse(run.ReadProjectFile("project.json"));
  const std::string file = project["devices"][0]["ext_data"][0]["file"];
  std::string blob = run.ReadProjectFile(file);
  ASSERT_EQ(blob.size(), kBlobSize);
  blob[BlobOffset::ScenesEnabled] = 0;
  std::fill_n(blob.begin() + BlobOffset::SceneBlock, 8 * 16, '\0');
  std::ofstream(run.project() / file, std::ios::binary) << blob;
}

// Scenes on with O1 on and O2 off in scene 0, under the 6-input, 4-output model
// with Binary on I1; then, after ETS3 associated I1's input object, Dimmer on I1.
TEST(EndToEnd, ScenesAndATypeChangeReachTheProject) {
  HostRun run(kBuiltPrograms);
  ListEverySlot(run);
  ClearScenes(run);
  ASSERT_EQ(run.RunDevice("scenes"), 0);

  SavedDevice scenes(run);
  ASSERT_EQ(scenes.blob.size(), kBlobSize);
  EXPECT_EQ(scenes.at(BlobOffset::ModelIndex), 1);
  EXPECT_EQ(scenes.at(BlobOffset::ChannelTypes + 16), 1);  // I1 binary
  EXPECT_EQ(scenes.at(BlobOffset::ScenesEnabled), 1);
  for (std::size_t entry = 0; entry < 8 * 16; ++entry)
    EXPECT_EQ(scenes.at(BlobOffset::SceneBlock + entry), entry == 0   ? 1
                                                         : entry == 1 ? 2
                                                                      : 0)
        << entry;
  // The scene script belongs to output 1's Byte-script object, which ETS3 lists
  // as the scene object.
  const auto script = scenes.Script(4, 1, 35);
  ASSERT_TRUE(script);
  EXPECT_EQ(script->second,
            "Custom_Scene:\r\n\r\nif (Param==0)\r\ngoto escena0;\r\ngoto salida;\r\n\r\n"
            "escena0:\r\nenciende O1;\r\napaga O2;\r\ngoto salida;\r\n\r\nsalida:");
  EXPECT_EQ(scenes.UsedObject("Scene"), script->first);
  const int input = scenes.UsedObject("Input 01");
  ASSERT_GE(input, 0);

  // The user associates the input's object with a group address in ETS3.
  scenes.device()["list_b"][static_cast<std::size_t>(input)]["associations"] = {"1/2/3"};
  std::ofstream(run.project() / "project.json") << scenes.project.dump(1);
  ASSERT_EQ(run.RunDevice("retype"), 0);

  SavedDevice dimmer(run);
  ASSERT_EQ(dimmer.blob.size(), kBlobSize);
  EXPECT_EQ(dimmer.at(BlobOffset::ChannelTypes + 16), 3);  // I1 dimmer
  EXPECT_GE(dimmer.UsedObject("Input 01 Dimming"), 0);
  // The object both types own keeps its place and its association.
  EXPECT_EQ(dimmer.UsedObject("Input 01"), input);
  EXPECT_EQ(dimmer.device()["list_b"][static_cast<std::size_t>(input)]["associations"],
            nlohmann::json::array({"1/2/3"}));
  // The scenes come back with the load and go out again with the next Save.
  EXPECT_EQ(dimmer.at(BlobOffset::ScenesEnabled), 1);
  EXPECT_EQ(dimmer.blob.substr(BlobOffset::SceneBlock, 8 * 16),
            scenes.blob.substr(BlobOffset::SceneBlock, 8 * 16));
  EXPECT_EQ(dimmer.Script(4, 1, 35), script);
}

}  // namespace
