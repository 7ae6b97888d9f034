// Private files: made or truncated with mode 0600, refused when the name is a link,
// a FIFO or a folder, whatever they held before left as it was.
#include "platform/win32/private_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class PrivateFileTest : public ::testing::Test {
 protected:
  // The folder is named by pid so parallel test processes do not share it. It is removed first so
  // leftovers from an earlier run cannot change results.
  PrivateFileTest()
      : folder_(fs::temp_directory_path() / ("private-file-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~PrivateFileTest() override { fs::remove_all(folder_); }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // lstat reports a link itself rather than its target. The result is 0 when the path does not
  // exist, and the mask keeps the permission bits plus setuid, setgid and sticky.
  static unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }

  fs::path folder_;
};

TEST_F(PrivateFileTest, NewOrExistingFileIsWrittenWithOwnerOnlyMode) {
  const fs::path path = folder_ / "dump";
  // The second pass starts from a longer 0644 file. Reading back exactly "new" proves truncation,
  // and 0600 proves the mode was changed, not just kept.
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "existing 0644 file" : "new file");
    if (existing) {
      std::ofstream(path) << "an older and longer content";
      fs::permissions(path, fs::perms(0644));
    }
    PrivateFile file;
    ASSERT_TRUE(file.create(path));
    const std::uint8_t bytes[] = {'n', 'e', 'w'};
    ASSERT_TRUE(file.write(bytes));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Mode(path), 0600u);
  }
}

TEST_F(PrivateFileTest, RefusesWhatIsNoRegularFileAndLeavesItAlone) {
  const fs::path target = folder_ / "elsewhere";
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"symbolic link", [&](const fs::path& p) { fs::create_symlink(target, p); }},
      {"dangling link", [&](const fs::path& p) { fs::create_symlink(folder_ / "none", p); }},
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The target is rewritten as "keep" with mode 0644 before each case, so any write or chmod
    // through a link would show.
    std::ofstream(target) << "keep";
    fs::permissions(target, fs::perms(0644));
    const fs::path path = folder_ / "dump";
    // Clears whatever the previous case left at the path.
    fs::remove_all(path);
    c.make(path);
    PrivateFile file;
    EXPECT_FALSE(file.create(path));
    const std::uint8_t bytes[] = {'x'};
    // A write after a failed create must fail too, not write somewhere.
    EXPECT_FALSE(file.write(bytes));
    EXPECT_EQ(Read(target), "keep");
    EXPECT_EQ(Mode(target), 0644u);
    // Following the dangling link would have created "none"; it must stay absent.
    EXPECT_FALSE(fs::exists(folder_ / "none"));
  }
}

TEST_F(PrivateFileTest, EmptyPathIsRefused) {
  PrivateFile file;
  EXPECT_FALSE(file.create({}));
  // Closing a file that was never opened reports success.
  EXPECT_TRUE(file.close());  // nothing open: nothing to fail
}

}  // namespace
