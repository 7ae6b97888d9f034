// A project folder and a registry of their own for each test, a sample project,
// and ets3host started as a separate process the way a user or a script starts it.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/project.h"

struct HostResult {
  int exitCode;
  std::string out;
  std::string err;
};

// One entry of a folder as lstat and a read see it.
struct FileState {
  mode_t mode;           // type and permission bits
  std::string contents;  // a regular file's bytes, a link's target
  bool operator==(const FileState&) const = default;
};

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers a plug-in module in the test's registry.
  void Register(const std::string& module) const;
  // Runs ets3host with the arguments, as user when given; scenario goes to the test
  // plug-in.
  HostResult RunHost(const std::vector<std::string>& arguments,
                     const std::string& scenario = "full",
                     std::optional<uid_t> user = std::nullopt) const;
  HostResult RunDevice(const std::vector<std::string>& switches,
                       const std::string& scenario = "full",
                       std::optional<uid_t> user = std::nullopt) const;
  std::vector<std::string> LogLines() const;
  std::string ReadText(const std::filesystem::path& path) const;
  // Every entry of a folder by name.
  static std::map<std::string, FileState> FolderState(const std::filesystem::path& folder);

  // Two group addresses, one device "dev1" with extension data, lists A and B.
  static Project SampleProject();

  std::filesystem::path root_;
  std::filesystem::path projectFolder_;
  std::filesystem::path registry_;
};
