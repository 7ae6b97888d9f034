// Private, symlink-safe creation and writing of a file.
#include "platform/win32/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// The destructor drops close's result, so only an explicit close() reports a failed sync.
PrivateFile::~PrivateFile() { close(); }

bool PrivateFile::create(const std::filesystem::path& path) {
  close();
  if (path.empty()) return false;
  // O_NONBLOCK keeps the open from hanging on a FIFO placed at the path; the S_ISREG check below
  // then rejects it.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
               0600);
  if (fd_ < 0) return false;
  struct stat info {};
  // An existing file keeps its mode on O_TRUNC; make it private again.
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || ::fchmod(fd_, 0600) != 0) {
    close();
    return false;
  }
  return true;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets errno to 0, so callers can tell this case from a real error.
    if (written == 0) errno = 0;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

bool PrivateFile::write(std::span<const std::uint8_t> bytes) {
  // An empty write succeeds even when no file is open.
  return bytes.empty() || (fd_ >= 0 && WriteAll(fd_, bytes));
}

bool PrivateFile::close() {
  if (fd_ < 0) return true;
  // Syncs before closing; fd_ is reset either way, so a second close returns true, and this
  // returns false if either step failed.
  const bool synced = ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  return synced && closed;
}
