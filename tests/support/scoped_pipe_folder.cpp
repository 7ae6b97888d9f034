// A temporary pipe folder named by the settings for the life of a test.
#include "tests/support/scoped_pipe_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "common/settings.h"

ScopedPipeFolder::ScopedPipeFolder() {
  // mkdtemp needs a writable buffer ending in XXXXXX. It fills those characters in place and
  // creates the folder with mode 0700.
  std::string pattern = (std::filesystem::temp_directory_path() / "vespra-pipe-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a pipe folder");
  path_ = name.data();
  // An unset variable stays an empty optional, so the destructor unsets it instead of writing an
  // empty value.
  if (const char* before = std::getenv("VANTOR_PIPE_DIR")) previous_ = before;
  setenv("VANTOR_PIPE_DIR", path_.c_str(), 1);
  // The settings are read again so they name the new folder. The destructor does the same after
  // restoring the variable.
  ReloadSettings();
}

ScopedPipeFolder::~ScopedPipeFolder() {
  if (previous_) {
    setenv("VANTOR_PIPE_DIR", previous_->c_str(), 1);
  } else {
    unsetenv("VANTOR_PIPE_DIR");
  }
  ReloadSettings();
  std::error_code ignored;
  // Owner access is restored first so a folder whose mode a test narrowed can still be removed.
  // Failures are ignored.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}
