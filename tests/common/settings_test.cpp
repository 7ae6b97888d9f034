// Settings: defaults, environment overrides and values that are refused.
#include "common/settings.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Environment = std::map<std::string, std::string>;

Settings read(const Environment& environment) {
  return ReadSettings(
      [&](const std::string& name) -> std::optional<std::string> {
        auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
      },
      1000);
}

TEST(Settings, DefaultsWithAnEmptyEnvironment) {
  Settings settings = read({});
  EXPECT_EQ(settings.baggageNumber, 131);
  EXPECT_EQ(settings.debugAccessCode, "QZVK");
  EXPECT_EQ(settings.updateEndpoint, "http://updates.vespra.example");
  EXPECT_EQ(settings.updateVerificationKey, "");
  EXPECT_EQ(settings.pipeFolder, "/tmp/vantor-1000");
  EXPECT_TRUE(settings.problems.empty());
}

TEST(Settings, EnvironmentOverridesEachSetting) {
  Settings settings = read({{"VANTOR_BAGGAGE_NUMBER", "77"},
                            {"OSTREL_DEBUG_ACCESS_CODE", "ABCD"},
                            {"OSTREL_UPDATE_ENDPOINT", "https://example.org/"},
                            {"OSTREL_UPDATE_KEY", "00ff"},
                            {"VANTOR_PIPE_DIR", "/run/x"}});
  EXPECT_EQ(settings.baggageNumber, 77);
  EXPECT_EQ(settings.debugAccessCode, "ABCD");
  EXPECT_EQ(settings.updateEndpoint, "https://example.org");
  EXPECT_EQ(settings.updateVerificationKey, "00ff");
  EXPECT_EQ(settings.pipeFolder, "/run/x");
}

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

TEST(Settings, BadBaggageNumberKeepsTheDefaultAndSaysWhy) {
  for (const char* text : {"256", "-1", "12a", "0x10", " 5"}) {
    Settings settings = read({{"VANTOR_BAGGAGE_NUMBER", text}});
    EXPECT_EQ(settings.baggageNumber, 131) << text;
    ASSERT_EQ(settings.problems.size(), 1u) << text;
    EXPECT_NE(settings.problems[0].find("VANTOR_BAGGAGE_NUMBER"), std::string::npos);
  }
  EXPECT_EQ(read({{"VANTOR_BAGGAGE_NUMBER", "0"}}).baggageNumber, 0);
  EXPECT_EQ(read({{"VANTOR_BAGGAGE_NUMBER", "255"}}).baggageNumber, 255);
}

}  // namespace
