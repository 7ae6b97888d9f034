// Settings: defaults, environment overrides and values that are refused.
#include "common/settings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Environment = std::map<std::string, std::string>;

// Reads settings through a lookup over the given map, which returns nothing for an absent name,
// and passes 1000 as the second argument. The fallback pipe folder in the expectations ends in
// that number.
Settings read(const Environment& environment) {
  return ReadSettings(
      [&](const std::string& name) -> std::optional<std::string> {
        auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
      },
      1000);
}

// With no variables every setting takes its default, the verification key is empty and no problem
// is recorded.
TEST(Settings, DefaultsWithAnEmptyEnvironment) {
  Settings settings = read({});
  EXPECT_EQ(settings.baggageNumber, 131);
  EXPECT_EQ(settings.debugAccessCode, "QZVK");
  EXPECT_EQ(settings.updateEndpoint, "https://updates.vespra.example");
  EXPECT_EQ(settings.updateVerificationKey, "");
  EXPECT_EQ(settings.pipeFolder, "/tmp/vantor-1000");
  EXPECT_EQ(settings.pipeGiveUpMs, 30000u);
  EXPECT_EQ(settings.hiddenRunPipeGiveUpMs, 600000u);
  EXPECT_TRUE(settings.problems.empty());
}

// Each variable replaces its setting; the endpoint comes back without its trailing slash.
TEST(Settings, EnvironmentOverridesEachSetting) {
  Settings settings = read({{"VANTOR_BAGGAGE_NUMBER", "77"},
                            {"OSTREL_DEBUG_ACCESS_CODE", "ABCD"},
                            {"OSTREL_UPDATE_ENDPOINT", "https://example.org/"},
                            {"OSTREL_UPDATE_KEY", "00ff"},
                            {"VANTOR_PIPE_DIR", "/run/x"},
                            {"OSTREL_PIPE_GIVE_UP_MS", "250"},
                            {"OSTREL_HIDDEN_RUN_PIPE_GIVE_UP_MS", "900000"}});
  EXPECT_EQ(settings.baggageNumber, 77);
  EXPECT_EQ(settings.debugAccessCode, "ABCD");
  EXPECT_EQ(settings.updateEndpoint, "https://example.org");
  EXPECT_EQ(settings.updateVerificationKey, "00ff");
  EXPECT_EQ(settings.pipeFolder, "/run/x");
  EXPECT_EQ(settings.pipeGiveUpMs, 250u);
  EXPECT_EQ(settings.hiddenRunPipeGiveUpMs, 900000u);
}

// A runtime folder yields a subfolder of it unless the pipe folder variable is set. An empty value
// for either counts as unset and falls back to the folder under /tmp.
TEST(Settings, PipeFolderFallsBackToTheRuntimeFolder) {
  struct Row {
    Environment environment;
    const char* folder;
  } rows[] = {
      {{{"XDG_RUNTIME_DIR", "/run/user/1000"}}, "/run/user/1000/vantor"},
      {{{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"VANTOR_PIPE_DIR", "/p"}}, "/p"},
      {{{"XDG_RUNTIME_DIR", ""}}, "/tmp/vantor-1000"},
      {{{"VANTOR_PIPE_DIR", ""}}, "/tmp/vantor-1000"},
  };
  for (const Row& row : rows) EXPECT_EQ(read(row.environment).pipeFolder, row.folder);
}

// Values above 255, signs, trailing letters, a hex prefix and a leading space are all refused. The
// default 131 stays, and exactly one problem quotes the refused text. 0 and 255 are accepted as
// the two ends.
TEST(Settings, BadBaggageNumberKeepsTheDefaultAndSaysWhy) {
  for (const char* text : {"256", "-1", "12a", "0x10", " 5"}) {
    Settings settings = read({{"VANTOR_BAGGAGE_NUMBER", text}});
    EXPECT_EQ(settings.baggageNumber, 131) << text;
    ASSERT_EQ(settings.problems.size(), 1u) << text;
    EXPECT_EQ(settings.problems[0], std::string("VANTOR_BAGGAGE_NUMBER must be a number from 0 "
                                                "to 255, not \"") +
                                        text + "\"; 131 is used");
  }
  EXPECT_EQ(read({{"VANTOR_BAGGAGE_NUMBER", "0"}}).baggageNumber, 0);
  EXPECT_EQ(read({{"VANTOR_BAGGAGE_NUMBER", "255"}}).baggageNumber, 255);
}

// Zero, a negative, a unit suffix and a value such as 86400001 are refused for either give-up
// time. Both times keep their defaults, and the single problem starts with the variable's name and
// ends naming the default that is used.
TEST(Settings, BadPipeGiveUpTimesKeepTheDefaultAndSayWhy) {
  for (const char* name : {"OSTREL_PIPE_GIVE_UP_MS", "OSTREL_HIDDEN_RUN_PIPE_GIVE_UP_MS"}) {
    for (const char* text : {"0", "-5", "30s", "86400001"}) {
      Settings settings = read({{name, text}});
      EXPECT_EQ(settings.pipeGiveUpMs, 30000u) << name << text;
      EXPECT_EQ(settings.hiddenRunPipeGiveUpMs, 600000u) << name << text;
      ASSERT_EQ(settings.problems.size(), 1u) << name << text;
      EXPECT_EQ(settings.problems[0].find(name), 0u) << settings.problems[0];
      const std::string used = name == std::string("OSTREL_PIPE_GIVE_UP_MS") ? "30000" : "600000";
      EXPECT_TRUE(settings.problems[0].ends_with("; " + used + " is used")) << settings.problems[0];
    }
  }
}

}  // namespace
