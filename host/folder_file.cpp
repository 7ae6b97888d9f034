// Opening, creating and syncing the files of a project folder without following links.
#include "host/folder_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/project.h"

namespace {
std::string Path(const std::filesystem::path& folder, const std::string& name) {
  return (folder / name).string();
}

[[noreturn]] void Fail(const std::string& name, const std::string& reason,
                       const std::string& context = "") {
  throw ProjectError(name + ": " + reason + context);
}

std::string OpenFailure(int error) {
  if (error == ELOOP) return "is a symbolic link, not a regular file";
  if (error == ENOENT) return "cannot be read";
  return std::string("cannot be read: ") + std::strerror(error);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};
}  // namespace

std::vector<std::uint8_t> ReadFolderFile(const std::filesystem::path& folder,
                                         const std::string& name, std::size_t maxSize,
                                         const std::string& context) {
  // Non-blocking, so that opening a FIFO cannot wait for a writer.
  const Descriptor fd(
      ::open(Path(folder, name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) Fail(name, OpenFailure(errno), context);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    Fail(name, "is not a regular file", context);
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  while (bytes.size() <= maxSize) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(name, std::string("cannot be read: ") + std::strerror(errno), context);
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  if (bytes.size() > maxSize + 1) bytes.resize(maxSize + 1);
  return bytes;
}

std::optional<mode_t> RegularFileMode(const std::filesystem::path& folder,
                                      const std::string& name) {
  struct stat info {};
  if (::lstat(Path(folder, name).c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(name, std::string("cannot be examined: ") + std::strerror(errno));
  }
  if (S_ISLNK(info.st_mode)) Fail(name, "is a symbolic link, not a regular file");
  if (!S_ISREG(info.st_mode)) Fail(name, "is not a regular file");
  return info.st_mode & 07777;
}

void CheckFolderWritable(const std::filesystem::path& folder) {
  const std::string probe = kSaveTemporaryPrefix + std::to_string(::getpid()) + "-probe";
  const int fd = ::open(Path(folder, probe).c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw ProjectError(folder.string() +
                       ": the project folder cannot be written: " + std::strerror(errno));
  }
  ::close(fd);
  ::unlink(Path(folder, probe).c_str());
}

int CreateFolderFile(const std::filesystem::path& folder, const std::string& name, mode_t mode) {
  const int fd = ::open(Path(folder, name).c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) Fail(name, std::string("cannot be created: ") + std::strerror(errno));
  // The mode is set after the creation so that the umask cannot narrow a kept mode.
  if (::fchmod(fd, mode) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(Path(folder, name).c_str());
    Fail(name, std::string("cannot be given its mode: ") + std::strerror(error));
  }
  return fd;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

void WriteAll(int fd, const std::string& name, const void* data, std::size_t size) {
  const auto fail = [&name] {
    Fail(name, errno == ENOSPC || errno == EDQUOT
                   ? std::string("no space left")
                   : std::string("cannot be written: ") + std::strerror(errno));
  };
  const auto* bytes = static_cast<const char*>(data);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) fail();
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) fail();
}

bool SyncFolder(const std::filesystem::path& folder) {
  const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}
