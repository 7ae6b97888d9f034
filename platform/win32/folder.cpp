// Reading, listing and removing files of one open folder without following links.
#include "platform/win32/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
std::string SystemErrorText() { return std::strerror(errno); }

// The self check keeps a self-assignment from closing its own descriptor; otherwise the descriptor
// held before is closed and other's is taken over.
OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) ::close(fd_);
}

Folder::~Folder() {
  if (fd_ >= 0) ::close(fd_);
}

// A reopen closes the previous descriptor first; on failure fd_ stays negative and error_ holds
// the reason, and success clears error_.
bool Folder::Open(const std::filesystem::path& path) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  error_ = fd_ < 0 ? SystemErrorText() : std::string();
  return fd_ >= 0;
}

void Folder::Adopt(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  error_.clear();
}

// The search set is built with an explicit length of 2 so that it holds the NUL, which a plain
// literal would end at.
bool Folder::IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::vector<std::string> Folder::RegularFiles() const {
  std::vector<std::string> names;
  // Lists through a second descriptor opened on ".", because fdopendir takes it over and closedir
  // closes it while fd_ stays open for fstatat. An unopened or unreadable folder gives an empty
  // list.
  const int listing = fd_ >= 0 ? ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (listing < 0) return names;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    // Links are not followed, so a link to a regular file is left out; an entry that vanishes
    // before fstatat is skipped.
    struct stat info {};
    if (::fstatat(fd_, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
      names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}

bool Folder::OpenRegular(std::string_view name, OpenedFile& file, std::string& why) const {
  if (!IsPlainName(name)) {
    why = "not a plain file name";
    return false;
  }
  const std::string plain(name);
  // O_NOFOLLOW makes a link fail with ELOOP; O_NONBLOCK keeps the open of a FIFO from waiting
  // before the type check below rejects it.
  const int fd = ::openat(fd_, plain.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ELOOP ? "it is a link" : SystemErrorText();
    return false;
  }
  // Wrapped at once, so every early return below closes the descriptor.
  OpenedFile opened(fd);
  struct stat info {};
  // The type is checked on the opened descriptor, not the name, so it describes the file that will
  // be read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "it is not a regular file";
    return false;
  }
  // file is replaced only on success; on failure it keeps what it held.
  file = std::move(opened);
  return true;
}

FolderRead Folder::Read(std::string_view name, std::size_t maxSize, OpenedFile* keep) const {
  FolderRead result;
  OpenedFile opened;
  if (!OpenRegular(name, opened, result.error)) return result;
  const int fd = opened.Descriptor();
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.error = SystemErrorText();
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxSize) {
    result.error = "it is " + std::to_string(info.st_size) + " bytes long (at most " +
                   std::to_string(maxSize) + ")";
  } else {
    // One byte more than its size shows a file that grew while it was read.
    result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    // Reads until the size+1 buffer fills, end of file or an error, retrying EINTR. Example: a
    // 10-byte file gets 11 bytes of room; 10 bytes then end of file leave filled at 10, while 11
    // bytes mean it grew.
    std::size_t filled = 0;
    while (filled < result.bytes.size()) {
      const ssize_t got = ::read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) result.error = SystemErrorText();
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
    if (result.error.empty() && filled == result.bytes.size())
      result.error = "it grew while it was read";
    // Any error drops the bytes, so a result with ok false always has empty bytes.
    result.bytes.resize(result.error.empty() ? filled : 0);
    result.ok = result.error.empty();
  }
  // keep gets the descriptor only after a successful read; otherwise opened closes it on return.
  if (result.ok && keep != nullptr) *keep = std::move(opened);
  return result;
}

bool Folder::RemoveRegular(std::string_view name, std::string& why) const {
  if (!IsPlainName(name)) {
    why = "not a plain file name";
    return false;
  }
  const std::string plain(name);
  struct stat info {};
  // The name is checked without following a link, so a link is reported as not a regular file and
  // is never removed.
  if (::fstatat(fd_, plain.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    why = SystemErrorText();
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    why = "it is not a regular file";
    return false;
  }
  // Flags 0 remove a file entry, never a folder.
  if (::unlinkat(fd_, plain.c_str(), 0) != 0) {
    why = SystemErrorText();
    return false;
  }
  return true;
}
