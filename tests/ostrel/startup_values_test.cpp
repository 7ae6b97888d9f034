// What the program works out at start: the hidden-run switch, the baggage
// folder, and the device model's counts and layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ostrel/session/baggage_folder.h"
#include "ostrel/session/command_line.h"
#include "ostrel/session/model_table.h"

namespace {

TEST(CommandLine, OnlyTheExactSwitchSelectsTheHiddenRun) {
  const std::pair<std::string, bool> cases[] = {
      {"-dw", true}, {"-dw ", false},  {" -dw", false}, {"-DW", false},
      {"", false},   {"-dw x", false}, {"dw", false},   {"-dwx", false},
  };
  for (const auto& [line, hidden] : cases)
    EXPECT_EQ(IsHiddenRun(line), hidden) << '"' << line << '"';
}

TEST(CommandLine, ArgumentsAreJoinedWithSingleBlanks) {
  const char* none[] = {"ostrel"};
  const char* one[] = {"ostrel", "-dw"};
  const char* two[] = {"ostrel", "-dw", "x"};
  const char* padded[] = {"ostrel", "-dw "};
  EXPECT_EQ(CommandLineArguments(1, none), "");
  EXPECT_TRUE(IsHiddenRun(CommandLineArguments(2, one)));
  EXPECT_EQ(CommandLineArguments(3, two), "-dw x");
  EXPECT_FALSE(IsHiddenRun(CommandLineArguments(2, padded)));
}

TEST(BaggageFolder, BuiltFromCommonProgramFilesOrElseTheProgramsFolder) {
  const std::string root = testing::TempDir() + "baggage_folder_test";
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
  EXPECT_EQ(MissingBaggageFolderMessage({"/nowhere/", false}),
            "Baggage folder not found: /nowhere/ (templates and updates are off)");
}

TEST(DeviceModels, ItemIndexGivesCountsCombosAndWidth) {
  struct Case {
    int item;
    int outputs;
    int inputs;
    std::vector<int> combos;
    int width;
    std::string itemEnd;  // ModelCombo's item closes with the model's counts
  };
  const Case cases[] = {
      {0, 2, 2, {1, 2, 17, 18}, 800, " (2 Inputs - 2 Outputs)"},
      {1, 4, 6, {1, 2, 3, 4, 17, 18, 19, 20, 21, 22}, 800, " (6 Inputs - 4 Outputs)"},
      {2, 9, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 800, " (9 Outputs)"},
      {3, 12, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 930, " (12 Outputs)"},
      {4, 16, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 1220, " (16 Outputs)"},
      {5, 0, 4, {17, 18, 19, 20}, 800, " (4 Inputs)"},
      {-1, 7, 3, {}, 800, ""},  // no item: counts unchanged
      {6, 7, 3, {}, 800, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ModelCounts counts{7, 3};
    LoadModelCounts(c.item, counts);
    EXPECT_EQ(counts.OutputCount, c.outputs);
    EXPECT_EQ(counts.InputCount, c.inputs);
    EXPECT_EQ(ShownChannelCombos(c.item), c.combos);
    EXPECT_EQ(WindowWidthForModel(c.item), c.width);
    if (const auto model = ModelForItem(c.item)) {
      EXPECT_TRUE(model->itemText.ends_with(c.itemEnd)) << model->itemText;
      EXPECT_GT(model->itemText.size(), c.itemEnd.size());  // a designation before the counts
    }
  }
}

}  // namespace
