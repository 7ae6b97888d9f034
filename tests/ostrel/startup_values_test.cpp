// What the program works out at start: the hidden-run switch and the baggage
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ostrel/session/baggage_folder.h"
#include "ostrel/session/command_line.h"

namespace {

using namespace session;

TEST(CommandLine, OnlyTheExactSwitchSelectsTheHiddenRun) {
  const std::pair<std::string, bool> cases[] = {
      {"-dw", true}, {"-dw ", false},  {" -dw", false}, {"-DW", false},
      {"", false},   {"-dw x", false}, {"dw", false},   {"-dwx", false},
  };
  for (const auto& [line, hidden] : cases)
    EXPECT_EQ(IsHiddenRun(line), hidden) << '"' << line << '"';
}

// CommandLineArguments leaves out the first entry of the array, so an array holding only the
// program name gives the empty string.
TEST(CommandLine, ArgumentsAreJoinedWithSingleBlanks) {
  const char* none[] = {"ostrel"};
  const char* one[] = {"ostrel", "-dw"};
  const char* two[] = {"ostrel", "-dw", "x"};
  const char* padded[] = {"ostrel", "-dw "};
  EXPECT_EQ(CommandLineArguments(1, none), "");
  EXPECT_TRUE(IsHiddenRun(CommandLineArguments(2, one)));
  // The arguments are joined with one blank, so "-dw" followed by "x" gives "-dw x", which the
  // exact-match rule above no longer accepts as the hidden run.
  EXPECT_EQ(CommandLineArguments(3, two), "-dw x");
  // A blank inside an argument is kept as it is, so the single argument "-dw " gives "-dw " and
  // does not select the hidden run.
  EXPECT_FALSE(IsHiddenRun(CommandLineArguments(2, padded)));
}

// The common folder comes first, with or without a trailing slash, as root + "/EIBA
// sc/Baggage/<number>/" with no doubled slash; a missing, empty or relative common folder falls
// back to the folder of the program, and "./" stands for a program path without a folder.
TEST(BaggageFolder, BuiltFromCommonProgramFilesOrElseTheProgramsFolder) {
  const std::string root = testing::TempDir() + "baggage_folder_test";
  // Only folder 131 is created, so the case with number 7 gets a well-formed path that usable()
  // reports as not there.
  std::filesystem::create_directories(root + "/EIBA sc/Baggage/131");
  struct Case {
    std::optional<std::string> common;
    unsigned number;
    std::string program;
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {root, 131, "/opt/x/ostrel", root + "/EIBA sc/Baggage/131/", true},
      {root + "/", 131, "ostrel", root + "/EIBA sc/Baggage/131/", true},
      {root, 7, "ostrel", root + "/EIBA sc/Baggage/7/", false},
      {std::nullopt, 131, root + "/EIBA sc/Baggage/131/ostrel", root + "/EIBA sc/Baggage/131/",
       true},
      {"", 131, "/nowhere/ostrel", "/nowhere/", false},
      {"relative/folder", 131, "ostrel", "./", true},
  };
  for (const Case& c : cases) {
    const BaggageFolder folder = LocateBaggageFolder(c.common, c.number, c.program);
    EXPECT_EQ(folder.path, c.path);
    EXPECT_EQ(folder.usable(), c.exists) << folder.path;
  }
  // The message repeats the path and says that templates and updates are off.
  EXPECT_EQ(MissingBaggageFolderMessage({"/nowhere/", false}),
            "Baggage folder not found: /nowhere/ (templates and updates are off)");
}

}  // namespace
