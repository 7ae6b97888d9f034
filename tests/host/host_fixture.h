// A project folder and a registry of their own for each test, a sample project,
// and ets3host started as a separate process the way a user or a script starts it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/project.h"

struct HostResult {
  int exitCode;
  std::string out;
  std::string err;
};

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs ets3host with the arguments; scenario goes to the test plug-in.
  HostResult RunHost(const std::vector<std::string>& arguments,
                     const std::string& scenario = "full") const;
  HostResult RunDevice(const std::vector<std::string>& switches,
                       const std::string& scenario = "full") const;
  std::vector<std::string> LogLines() const;
  std::string ReadText(const std::filesystem::path& path) const;

  // Two group addresses, one device "dev1" with extension data, lists A and B.
  static Project SampleProject();

  std::filesystem::path root_;
  std::filesystem::path projectFolder_;
  std::filesystem::path registry_;
};
