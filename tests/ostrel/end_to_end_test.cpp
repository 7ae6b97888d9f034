// Whole runs: the stand-in ETS3 host loads the plug-in, which starts the program
// on a copy of the demo project; the program's user saves or cancels, and the
// project on disk shows the outcome.
#include <gtest/gtest.h>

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

}  // namespace
