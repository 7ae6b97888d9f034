// Starting programs without a shell, and reading the environment the Win32 way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/environment.h"
#include "platform/win32/process.h"
#include "platform/win32/system.h"

namespace {

namespace fs = std::filesystem;

class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named by pid so parallel runs get separate folders.
    folder = fs::temp_directory_path() / ("vespra-exec-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // A shell script that the test starts (the script's own interpreter, not a shell
  // of WinExec's, reads it).
  fs::path writeScript(const std::string& name, const std::string& body,
                       fs::perms mode = fs::perms::owner_all) {
    fs::path path = folder / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    // The default owner_all mode makes the script executable; callers pass a narrower mode to test
    // refusal.
    fs::permissions(path, mode);
    return path;
  }

  // Polls every millisecond until ProcessHasExited reports the exit.
  static void waitForExit(UINT process) {
    while (!ProcessHasExited(process)) Sleep(1);
  }

  fs::path folder;
};

// The name holds "; touch hacked", so a shell parsing the command line would create "hacked" in
// the folder or the working directory. The script writes its argument count to <name>.args and
// then waits for <name>.go, so the test sees it running first. A count of "0" means it got its
// path alone.
TEST_F(ProgramFolder, ProgramGetsItsPathAloneAndNoShellReadsIt) {
  fs::path program =
      writeScript("run me; touch hacked",
                  "echo \"$#\" > \"$0.args\"\nwhile [ ! -e \"$0.go\" ]; do sleep 0.01; done");
  UINT process = WinExec(program.c_str(), 1);
  // As in Win32, a WinExec result above 31 means the start succeeded. The value is then used as
  // the process id for ProcessHasExited.
  ASSERT_GT(process, 31u);
  EXPECT_FALSE(ProcessHasExited(process));  // it waits for the go file
  std::ofstream(program.string() + ".go") << "";
  waitForExit(process);

  std::ifstream args(program.string() + ".args");
  std::string count;
  args >> count;
  EXPECT_EQ(count, "0");
  EXPECT_FALSE(fs::exists(folder / "hacked"));
  EXPECT_FALSE(fs::exists("hacked"));
}

TEST_F(ProgramFolder, ProgramsThatCannotStartGiveTheirWin32Error) {
  fs::path notExecutable =
      writeScript("plain", "exit 0", fs::perms::owner_read | fs::perms::owner_write);
  // A missing file and a missing folder both give ERROR_FILE_NOT_FOUND, as does an empty path. A
  // file without the execute bit gives ERROR_ACCESS_DENIED.
  struct Row {
    std::string path;
    UINT result;
  } rows[] = {
      {(folder / "missing").string(), ERROR_FILE_NOT_FOUND},
      {(folder / "missing" / "deeper").string(), ERROR_FILE_NOT_FOUND},
      {notExecutable.string(), ERROR_ACCESS_DENIED},
      {"", ERROR_FILE_NOT_FOUND},
  };
  for (const Row& row : rows) EXPECT_EQ(WinExec(row.path.c_str(), 1), row.result) << row.path;
  // An id that no WinExec call here returned counts as exited.
  EXPECT_TRUE(ProcessHasExited(12345));  // never started
}

// On success the call returns the length without the NUL. When the buffer is too small it returns
// the size needed with the NUL and leaves the buffer alone. For "abcde": size 6 fits 5 + 1 and
// returns 5; sizes 5 and 0 return 6 and keep "untouched".
TEST(Environment, ValueCopiedOnlyWhenItFitsWithItsNul) {
  setenv("VESPRA_TEST_VALUE", "abcde", 1);
  setenv("VESPRA_TEST_EMPTY", "", 1);
  unsetenv("VESPRA_TEST_UNSET");
  struct Row {
    const char* name;
    DWORD size;
    DWORD result;
    const char* buffer;  // what the buffer holds afterwards
  } rows[] = {
      {"VESPRA_TEST_VALUE", 64, 5, "abcde"},    {"VESPRA_TEST_VALUE", 6, 5, "abcde"},
      {"VESPRA_TEST_VALUE", 5, 6, "untouched"},  // no room for the NUL: size needed
      {"VESPRA_TEST_VALUE", 0, 6, "untouched"}, {"VESPRA_TEST_EMPTY", 64, 0, ""},
  };
  // An empty value returns 0, the same as an unset name. Only the last error set for the unset
  // case below tells the two apart.
  for (const Row& row : rows) {
    char buffer[64] = "untouched";
    EXPECT_EQ(GetEnvironmentVariableA(row.name, buffer, row.size), row.result)
        << row.name << " " << row.size;
    EXPECT_STREQ(buffer, row.buffer) << row.name << " " << row.size;
  }
  char buffer[64] = "untouched";
  // Cleared so the check sees only the error this call sets.
  SetLastError(0);
  EXPECT_EQ(GetEnvironmentVariableA("VESPRA_TEST_UNSET", buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
  // A null buffer with size 0 asks only for the needed size: 5 characters plus the NUL.
  EXPECT_EQ(GetEnvironmentVariableA("VESPRA_TEST_VALUE", nullptr, 0), 6u);
}

}  // namespace
