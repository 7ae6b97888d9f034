// The usual rule for programs and their folders: owned by the user or root, and
// written by nobody else.
#include "platform/win32/trusted_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

std::string Judge(const std::string& path, TrustedOwner owner) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? std::string() : path + " cannot be examined: " + std::strerror(errno);
  }
  const bool ownOwner =
      info.st_uid == ::geteuid() || (owner == TrustedOwner::UserOrRoot && info.st_uid == 0);
  if (!ownOwner) {
    return path + " belongs to another user (uid " + std::to_string(info.st_uid) + ")";
  }
  if (info.st_mode & (S_IWGRP | S_IWOTH)) return path + " may be written by group or others";
  return {};
}

}  // namespace

std::string TrustProblem(const std::string& path, std::string_view name, TrustedOwner owner) {
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (std::string problem = Judge(folder, owner); !problem.empty() || name.empty()) return problem;
  const std::string file = (std::filesystem::path(folder) / name).string();
  struct stat link {};
  if (::lstat(file.c_str(), &link) != 0 && errno == ENOENT) return {};
  if (S_ISLNK(link.st_mode)) {
    char target[PATH_MAX];
    if (::realpath(file.c_str(), target) == nullptr)
      return file + " cannot be examined: " + std::strerror(errno);
    const std::string real = target;
    if (std::string problem = Judge(std::filesystem::path(real).parent_path(), owner);
        !problem.empty())
      return problem;
    return Judge(real, owner);
  }
  return Judge(file, owner);
}
