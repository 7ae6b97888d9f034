// An advisory lock (flock) on the folder itself: it ends with the process, so a
// crashed run never leaves the folder locked.
#include "host/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/project.h"

FolderLock::FolderLock(const std::filesystem::path& folder, const std::string& busy)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  const int error = errno;
  if (fd_ >= 0) ::close(fd_);
  throw ProjectError(folder.string() + ": " +
                     (fd_ >= 0 && error == EWOULDBLOCK
                          ? busy
                          : std::string("cannot be opened: ") + std::strerror(error)));
}

FolderLock::~FolderLock() { ::close(fd_); }
