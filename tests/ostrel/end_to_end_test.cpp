// Whole runs: the stand-in ETS3 host loads the plug-in, which starts the program
// on a copy of the demo project; the program's user saves or cancels, and the
// project on disk shows the outcome.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/settings.h"
#include "tests/support/scoped_pipe_folder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EndToEndTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = fs::path(testing::TempDir()) / ("ostrel_e2e_" + std::to_string(::getpid()));
    fs::remove_all(root);
    project = root / "project";
    fs::create_directories(root);
    fs::copy(VESPRA_DEMO_PROJECT, project, fs::copy_options::recursive);
    const fs::path baggage = root / "common" / "EIBA sc" / "Baggage" /
                             std::to_string(CurrentSettings().baggageNumber);
    fs::create_directories(baggage);
    fs::create_symlink(OSTREL_TEST_DRIVER, baggage / "ostrel");
    setenv("COMMONPROGRAMFILES", (root / "common").c_str(), 1);
    setenv("VANTOR_REGISTRY", (root / "registry.reg").c_str(), 1);
    ASSERT_EQ(Host("register '" + std::string(VANTOR_PLUGIN) + "'"), 0);
  }

  void TearDown() override {
    unsetenv("COMMONPROGRAMFILES");
    unsetenv("VANTOR_REGISTRY");
    unsetenv("OSTREL_TEST_ACTION");
    fs::remove_all(root);
  }

  static int Host(const std::string& arguments) {
    const std::string command = "'" + std::string(ETS3HOST) + "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int RunDevice(const char* action) {
    setenv("OSTREL_TEST_ACTION", action, 1);
    return Host("run '" + project.string() + "' --device vespra16 --timeout-seconds 60");
  }

  ScopedPipeFolder pipeFolder;
  fs::path root;
  fs::path project;
};

TEST_F(EndToEndTest, SaveWritesTheRenamedObjectAndTheBlobIntoTheProject) {
  const std::string blobBefore = ReadFile(project / "vespra16.blob");
  ASSERT_EQ(RunDevice("save"), 0);
  const std::string json = ReadFile(project / "project.json");
  EXPECT_NE(json.find("Renamed end to end"), std::string::npos);
  const std::string blobAfter = ReadFile(project / "vespra16.blob");
  ASSERT_EQ(blobAfter.size(), 54498u);
  EXPECT_NE(blobAfter.find("Renamed end to end"), std::string::npos);
  EXPECT_NE(blobAfter, blobBefore);
}

TEST_F(EndToEndTest, CancelLeavesTheProjectUntouched) {
  const std::string jsonBefore = ReadFile(project / "project.json");
  const std::string blobBefore = ReadFile(project / "vespra16.blob");
  ASSERT_EQ(RunDevice("cancel"), 0);
  EXPECT_EQ(ReadFile(project / "project.json"), jsonBefore);
  EXPECT_EQ(ReadFile(project / "vespra16.blob"), blobBefore);
}

}  // namespace
