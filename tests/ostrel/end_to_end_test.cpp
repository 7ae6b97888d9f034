// Whole runs: the stand-in ETS3 host loads the plug-in, which starts the program
// on a copy of the demo project; the program's user saves or cancels, and the
// project on disk shows the outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "tests/ostrel/host_run.h"

namespace {

const HostRun::Programs kPrograms{ETS3HOST, VANTOR_PLUGIN, OSTREL_TEST_DRIVER, VESPRA_DEMO_PROJECT};
constexpr std::size_t kBlobSize = 54498;
constexpr const char* kRenamed = "Renamed end to end";  // what the driver's user types

TEST(EndToEnd, SaveWritesTheRenamedObjectAndTheBlobIntoTheProject) {
  HostRun run(kPrograms);
  const std::string blobBefore = run.ReadProjectFile("vespra16.blob");
  ASSERT_EQ(run.RunDevice("save"), 0);
  EXPECT_NE(run.ReadProjectFile("ets3host.log").find("project:"), std::string::npos);
  EXPECT_NE(run.ReadProjectFile("project.json").find(kRenamed), std::string::npos);
  // A save writes a changed side file under a fresh name that project.json gives.
  const std::string blobAfter = run.ReadProjectFile(nlohmann::json::parse(
      run.ReadProjectFile("project.json"))["devices"][0]["ext_data"][0]["file"]);
  ASSERT_EQ(blobAfter.size(), kBlobSize);
  EXPECT_NE(blobAfter.find(kRenamed), std::string::npos);
  EXPECT_NE(blobAfter, blobBefore);
}

TEST(EndToEnd, ChosenTypesAndModelReachTheProject) {
  HostRun run(kPrograms);
  ASSERT_EQ(run.RunDevice("types"), 0);
  const std::string json = run.ReadProjectFile("project.json");
  const std::string blob =
      run.ReadProjectFile(nlohmann::json::parse(json)["devices"][0]["ext_data"][0]["file"]);
  ASSERT_EQ(blob.size(), kBlobSize);
  EXPECT_EQ(static_cast<unsigned char>(blob[8542]), 1);  // the 6-input, 4-output model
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
  HostRun run(kPrograms);
  ASSERT_EQ(run.RunDevice("edit"), 0);
  const auto reportPath = run.project().parent_path() / "report.txt";
  setenv("OSTREL_TEST_REPORT", reportPath.c_str(), 1);
  ASSERT_EQ(run.RunDevice("report"), 0);
  unsetenv("OSTREL_TEST_REPORT");
  const std::map<std::string, std::string> expected = {
      {"mode", "2"},
      {"type3", "2"},
      {"status5", "1"},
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
  HostRun run(kPrograms);
  const std::string jsonBefore = run.ReadProjectFile("project.json");
  const std::string blobBefore = run.ReadProjectFile("vespra16.blob");
  ASSERT_EQ(run.RunDevice("cancel"), 0);
  // A run that the plug-in wrote nothing back from leaves every file as it was.
  EXPECT_EQ(run.ReadProjectFile("project.json"), jsonBefore);
  EXPECT_EQ(run.ReadProjectFile("ets3host.log").find("project:"), std::string::npos);
  EXPECT_EQ(run.ReadProjectFile("vespra16.blob"), blobBefore);
}

// The Debug page's download goes through the plug-in into the host's live
// connection: the simulated device's paged memory in the project holds the
// module pages the program built, and the finish carries their even count.
TEST(EndToEnd, DownloadWritesTheModulePagesIntoTheSimulatedDevice) {
  HostRun run(kPrograms);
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

}  // namespace
