// An advisory lock (flock) on the folder itself: it ends with the process, so a
// crashed run never leaves the folder locked.
#include "host/folder_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <cstring>

#include "host/project.h"

FolderLock::FolderLock(const std::filesystem::path& folder, const std::string& busy)
    : folder_(folder) {
  if (::flock(folder_.fd(), LOCK_EX | LOCK_NB) == 0) return;
  const int error = errno;
  throw ProjectError(
      folder.string() + ": " +
      (error == EWOULDBLOCK ? busy : std::string("cannot be locked: ") + std::strerror(error)));
}
