// The registry tree, its text file and its locked update.
#include "platform/com/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
// Paths that differ only in case land in one subkey, whose stored name keeps the first spelling.
// Lookups of keys and value names ignore case, and a value lives only on the key it was set on.
TEST(Registry, NamesCompareWithoutCaseAndKeepTheirSpelling) {
  RegistryKey root;
  root.Create("CLSID\\{ABC}\\InprocServer32").defaultValue = "/x/lib.so";
  root.Create("clsid\\{abc}\\inprocserver32").values["ThreadingModel"] = "Apartment";
  EXPECT_EQ(root.subkeys.size(), 1u);
  EXPECT_EQ(root.subkeys.begin()->first, "CLSID");
  EXPECT_EQ(root.Value("Clsid\\{Abc}\\InProcServer32"), "/x/lib.so");
  EXPECT_EQ(root.Value("CLSID\\{ABC}\\InprocServer32", "threadingmodel"), "Apartment");
  EXPECT_FALSE(root.Value("CLSID\\{ABC}", "ThreadingModel"));
  // Deleting by a differently cased path removes that subkey and its children but leaves the
  // parent CLSID.
  EXPECT_TRUE(root.Delete("CLSID\\{abc}"));
  EXPECT_FALSE(root.Find("CLSID\\{ABC}"));
  EXPECT_TRUE(root.Find("CLSID"));
}

// Serializing and parsing back must give an equal tree. The tree includes a value name with a
// quote, a value with a backslash and a line feed, default values, and an empty leaf key with no
// values.
TEST(Registry, TextFormRoundTrips) {
  RegistryKey root;
  root.Create("Vantor.MyDeviceUi").defaultValue = "MyDeviceUi Class";
  root.Create("Vantor.MyDeviceUi\\CurVer").defaultValue = "Vantor.MyDeviceUi.1";
  root.Create("Odd").values["Quote\"Name"] = "back\\slash\nnew line";
  root.Create("Empty\\Leaf");
  std::string error;
  const std::optional<RegistryKey> parsed = ParseRegistry(SerializeRegistry(root), &error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(*parsed, root);
}

// Each text must be refused: ParseRegistry returns no tree, and the error names the 1-based line
// of the problem. An unknown escape such as \q counts as a malformed quoted value, not a separate
// error.
TEST(Registry, MalformedFilesAreRefusedWithTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } kCases[] = {
      {"@=\"x\"\n", "line 1: value before any key"},
      {"[HKEY_LOCAL_MACHINE\\Software]\n", "line 1: key outside HKEY_CLASSES_ROOT"},
      {"[HKEY_CLASSES_ROOT\\A\n", "line 1: key line without ]"},
      {"[HKEY_CLASSES_ROOT\\A\\\\B]\n", "line 1: malformed key path"},
      {"[HKEY_CLASSES_ROOT\\A]\n\"x\"=\"unterminated\n", "line 2: expected one quoted value"},
      {"[HKEY_CLASSES_ROOT\\A]\n\"x\" \"y\"\n", "line 2: expected ="},
      {"[HKEY_CLASSES_ROOT\\A]\n\"x\"=\"a\\qb\"\n", "line 2: expected one quoted value"},
      {"[HKEY_CLASSES_ROOT\\A]\nname=\"v\"\n", "line 2: expected @= or a quoted value name"},
  };
  for (const auto& c : kCases) {
    std::string error;
    EXPECT_FALSE(ParseRegistry(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Gives each test its own folder under the temporary directory, named by process id and test name,
// and clears it before and after. The file sits in a sub folder that does not exist yet, so
// writers must create it.
class RegistryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("registry-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    path_ = folder_ / "sub" / "registry.reg";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  std::filesystem::path path_;
};

TEST_F(RegistryFile, UpdatesAreWrittenWholeAndAFailedChangeWritesNothing) {
  std::string error;
  RegistryKey root;
  // A missing file reads as S_OK with an empty tree.
  ASSERT_EQ(ReadRegistryFile(path_, &root, &error), S_OK);  // missing = empty
  EXPECT_TRUE(root.subkeys.empty());

  ASSERT_EQ(UpdateRegistryFile(
                path_,
                [](RegistryKey& r) {
                  r.Create("A").defaultValue = "1";
                  return S_OK;
                },
                &error),
            S_OK)
      << error;
  // The change creates B and then returns E_FAIL, so the update must pass that code back and write
  // nothing; the reread below shows A only.
  EXPECT_EQ(UpdateRegistryFile(
                path_,
                [](RegistryKey& r) {
                  r.Create("B");
                  return E_FAIL;
                },
                &error),
            E_FAIL);
  ASSERT_EQ(ReadRegistryFile(path_, &root, &error), S_OK);
  EXPECT_EQ(root.Value("A"), "1");
  EXPECT_FALSE(root.Find("B"));
  // No file containing ".tmp." may remain next to the registry after either the good or the failed
  // update.
  for (const auto& entry : std::filesystem::directory_iterator(path_.parent_path())) {
    EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos) << entry.path();
  }
}

TEST_F(RegistryFile, ACorruptFileIsReportedAndLeftAlone) {
  std::filesystem::create_directories(path_.parent_path());
  std::ofstream(path_) << "[HKEY_CLASSES_ROOT\\A]\ngarbage\n";
  std::string error;
  EXPECT_EQ(UpdateRegistryFile(
                path_, [](RegistryKey&) { return S_OK; }, &error),
            REGDB_E_READREGDB);
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  std::ifstream file(path_);
  std::string first;
  std::getline(file, first);
  EXPECT_EQ(first, "[HKEY_CLASSES_ROOT\\A]");
}

// The explicit registry variable wins when set. Otherwise XDG_DATA_HOME plus a fixed subfolder and
// file name is used, and otherwise HOME under .local/share. Each step unsets the variable the
// previous one used, so the next fallback is reached.
TEST(RegistryPath, ComesFromTheEnvironmentOrTheUsersDataFolder) {
  const char* saved = std::getenv("VANTOR_REGISTRY");
  const std::string keep = saved ? saved : "";
  ::setenv("VANTOR_REGISTRY", "/tmp/x/registry.reg", 1);
  EXPECT_EQ(RegistryFilePath(), "/tmp/x/registry.reg");
  ::unsetenv("VANTOR_REGISTRY");
  ::setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(RegistryFilePath(), "/data/vespra/registry.reg");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(RegistryFilePath(), "/home/u/.local/share/vespra/registry.reg");
  // Puts back the explicit registry variable only when it had a value before the test.
  if (saved) ::setenv("VANTOR_REGISTRY", keep.c_str(), 1);
}
}  // namespace
