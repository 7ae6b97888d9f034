// Whole-file replacement through an exclusively created temporary.
#include "platform/win32/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/win32/private_file.h"

// The error is stored before Discard runs, so it survives while the temporary is closed and
// removed.
bool ReplacingFile::Fail(std::string what) {
  error_ = std::move(what);
  Discard();
  return false;
}

bool ReplacingFile::Create(const Folder& folder, std::string_view name, unsigned mode) {
  Discard();
  error_.clear();
  if (!Folder::IsPlainName(name)) return Fail("not a plain file name");
  if (!folder.IsOpen()) return Fail("the folder is not open");
  folderFd_ = folder.Descriptor();
  name_ = name;
  std::random_device random;
  // A clash with an existing name (EEXIST) draws a new random name, up to 16 tries; any other
  // error stops at once.
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary_ = "." + name_ + "." + std::to_string(random()) + ".part";
    // Group and other bits are dropped, so a mode of 0644 gives 0600.
    fd_ = ::openat(folderFd_, temporary_.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0700);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    // Cleared before Fail so that Discard does not unlink a name this object never created, such
    // as the file that made the last try fail.
    temporary_.clear();
    return Fail(SystemErrorText());
  }
  // The mode given to open is cut by the umask; the file must have exactly this one.
  if (::fchmod(fd_, mode & 0700) != 0) return Fail(SystemErrorText());
  return true;
}

// An empty write succeeds even when no temporary is open; a failed one discards the temporary.
bool ReplacingFile::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return true;
  if (fd_ < 0) return false;
  if (!WriteAll(fd_, bytes))
    return Fail(errno != 0 ? SystemErrorText() : "nothing could be written");
  return true;
}

bool ReplacingFile::Commit() {
  if (fd_ < 0) return false;
  if (::fsync(fd_) != 0) return Fail(SystemErrorText());
  const int fd = fd_;
  // Cleared before close so that a failure's Discard does not close the descriptor again but still
  // unlinks the temporary.
  fd_ = -1;
  if (::close(fd) != 0) return Fail(SystemErrorText());
  // rename replaces the name itself, never what a link planted there points to.
  if (::renameat(folderFd_, temporary_.c_str(), folderFd_, name_.c_str()) != 0)
    return Fail(SystemErrorText());
  // Cleared so that a later Discard unlinks nothing; the folder's fsync result is not checked.
  temporary_.clear();
  ::fsync(folderFd_);
  return true;
}

void ReplacingFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlinkat(folderFd_, temporary_.c_str(), 0);
  temporary_.clear();
}
