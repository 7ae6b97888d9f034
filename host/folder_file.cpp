// Opening, creating and syncing the files of a project folder without following links,
// each relative to the folder's descriptor.
#include "host/folder_file.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "host/project.h"

namespace {
// Joins name, reason and context with nothing between reason and context, so a non-empty context
// must bring its own leading space, as in " (devices[0].memory.file)".
[[noreturn]] void Fail(const std::string& name, const std::string& reason,
                       const std::string& context = "") {
  throw ProjectError(name + ": " + reason + context);
}

// O_NOFOLLOW makes openat fail with ELOOP when the last component is a symbolic link, which is why
// ELOOP is reported as a link; an absent file gets no system reason.
std::string OpenFailure(int error) {
  if (error == ELOOP) return "is a symbolic link, not a regular file";
  if (error == ENOENT) return "cannot be read";
  return std::string("cannot be read: ") + std::strerror(error);
}

// Closes the descriptor when it leaves scope, including when Fail throws, so every exit from
// ReadFolderFile releases it; copying is deleted so that one descriptor is never closed twice.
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

// Whether the process may act for any owner in removing files from a sticky folder
// (CAP_FOWNER in its effective set).
bool MayActForAnyOwner() {
  // Version 3 of the capability interface fills _LINUX_CAPABILITY_U32S_3 words of sets, each word
  // holding 32 capabilities.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  // Capability n sits in word n / 32 at bit n % 32; a capability numbered 35, for example, would
  // be bit 3 of data[1].
  return (data[CAP_FOWNER / 32].effective >> (CAP_FOWNER % 32)) & 1;
}

// Whether the process's user namespace knows the id (map is /proc/self/uid_map or
// gid_map): a capability acts only for owners the namespace knows.
bool IsKnownId(const char* map, std::uint64_t id) {
  // An unreadable map gives no lines, so the id counts as unknown.
  std::ifstream file(map);
  // Each line of the map is "inside outside count", naming the ids inside .. inside + count - 1 of
  // this namespace.
  for (std::uint64_t inside = 0, outside = 0, count = 0; file >> inside >> outside >> count;) {
    // Subtracting keeps the test from overflowing; the line "0 1000 1" knows id 0 only, since for
    // id 5 the difference 5 is not below 1.
    if (id >= inside && id - inside < count) return true;
  }
  return false;
}
}  // namespace

OpenFolder::OpenFolder(std::filesystem::path path) : path_(std::move(path)) {
  if (!folder_.Open(path_))
    throw ProjectError(path_.string() + ": cannot be opened: " + folder_.Error());
}

// stat follows links, so a path that is now a link to this same folder still counts; false when
// either call fails.
bool OpenFolder::PathLeadsHere() const {
  struct stat there {};
  struct stat here {};
  return ::stat(path_.c_str(), &there) == 0 && ::fstat(fd(), &here) == 0 &&
         there.st_dev == here.st_dev && there.st_ino == here.st_ino;
}

// The /proc/self/fd entry of the descriptor names the folder's current place, following renames
// made after it was opened.
std::filesystem::path OpenFolder::WhereNow() const {
  std::error_code error;
  const std::filesystem::path where =
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd()), error);
  return error ? std::filesystem::path() : where;
}

// The loop stops only once more than maxSize bytes are held, so the last read can overshoot by up
// to one buffer; with maxSize 10 a 100-byte file is read whole and then cut to 11 bytes.
std::vector<std::uint8_t> ReadFolderFile(const OpenFolder& folder, const std::string& name,
                                         std::size_t maxSize, const std::string& context) {
  // Non-blocking, so that opening a FIFO cannot wait for a writer.
  const Descriptor fd(
      ::openat(folder.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) Fail(name, OpenFailure(errno), context);
  struct stat info {};
  // Checked on the open descriptor, not by name, so a FIFO, folder or device opened in place of a
  // file is refused before any read.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    Fail(name, "is not a regular file", context);
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  while (bytes.size() <= maxSize) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    // A read interrupted by a signal is retried rather than failing the load.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(name, std::string("cannot be read: ") + std::strerror(errno), context);
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  if (bytes.size() > maxSize + 1) bytes.resize(maxSize + 1);
  return bytes;
}

// Looks at the entry itself without following a link, so a link is refused rather than reported as
// the file it points to.
std::optional<mode_t> RegularFileMode(const OpenFolder& folder, const std::string& name) {
  struct stat info {};
  if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(name, std::string("cannot be examined: ") + std::strerror(errno));
  }
  if (S_ISLNK(info.st_mode)) Fail(name, "is a symbolic link, not a regular file");
  if (!S_ISREG(info.st_mode)) Fail(name, "is not a regular file");
  // Keeps the permission bits with the setuid, setgid and sticky bits and drops the file type:
  // 0100644 becomes 0644.
  return info.st_mode & 07777;
}

// Any entry that cannot be examined counts as not removable, so a caller keeps rather than deletes
// it.
bool MayRemove(const OpenFolder& folder, const std::string& name) {
  struct statx file {};
  struct stat here {};
  if (::statx(folder.fd(), name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_UID | STATX_GID, &file) != 0 ||
      ::fstat(folder.fd(), &here) != 0) {
    return false;
  }
  // Tested first: an immutable or append-only file is never removable, sticky folder or not.
  if (file.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) return false;
  // The folder's writability is the caller's precondition, so without the sticky bit that is
  // enough.
  if (!(here.st_mode & S_ISVTX)) return true;
  const uid_t user = ::geteuid();
  // In a sticky folder the effective user must own the file or the folder.
  if (file.stx_uid == user || here.st_uid == user) return true;
  // Otherwise the capability helps only when both the file's owner and group map into this
  // namespace.
  return MayActForAnyOwner() && IsKnownId("/proc/self/uid_map", file.stx_uid) &&
         IsKnownId("/proc/self/gid_map", file.stx_gid);
}

void CheckFolderWritable(const OpenFolder& folder) {
  // The save prefix starts with a dot, which no project file name may, and the process id keeps
  // two processes from probing with one name.
  const std::string probe = kSaveTemporaryPrefix + std::to_string(::getpid()) + "-probe";
  // O_EXCL makes the probe fail rather than open a file already there, so the probe never touches
  // an existing file.
  const int fd = ::openat(folder.fd(), probe.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw ProjectError(folder.path().string() +
                       ": the project folder cannot be written: " + std::strerror(errno));
  }
  ::close(fd);
  ::unlinkat(folder.fd(), probe.c_str(), 0);
}

// The caller owns the returned descriptor and must close it.
int CreateFolderFile(const OpenFolder& folder, const std::string& name, mode_t mode) {
  const int fd = ::openat(folder.fd(), name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) Fail(name, std::string("cannot be created: ") + std::strerror(errno));
  // The mode is set after the creation so that the umask cannot narrow a kept mode.
  if (::fchmod(fd, mode) != 0) {
    // errno is kept before close and unlinkat, which may change it; the half-made file is removed
    // so that a failure leaves no new entry.
    const int error = errno;
    ::close(fd);
    ::unlinkat(folder.fd(), name.c_str(), 0);
    Fail(name, std::string("cannot be given its mode: ") + std::strerror(error));
  }
  return fd;
}

// umask can only be read by setting it, so it is set to 0 and put back at once; with umask 022
// this gives 0644, with 077 it gives 0600.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

void WriteAll(int fd, const std::string& name, const void* data, std::size_t size) {
  // Reads errno when called, so it must run right after the failing write or fsync; a full disk or
  // an exhausted quota reads as "no space left".
  const auto fail = [&name] {
    Fail(name, errno == ENOSPC || errno == EDQUOT
                   ? std::string("no space left")
                   : std::string("cannot be written: ") + std::strerror(errno));
  };
  const auto* bytes = static_cast<const char*>(data);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes no bytes would loop forever, so it is treated as a full disk.
    if (n == 0) errno = ENOSPC;
    if (n <= 0) fail();
    done += static_cast<std::size_t>(n);
  }
  // The data is on disk before the function returns, so a caller that renames the file afterwards
  // never puts an unwritten file in place.
  if (::fsync(fd) != 0) fail();
}

// An fsync on the folder's descriptor makes its entries (creations, renames, removals) durable.
bool SyncFolder(const OpenFolder& folder) { return ::fsync(folder.fd()) == 0; }
