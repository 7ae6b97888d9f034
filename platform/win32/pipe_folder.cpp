// Pipe names and the pipe folder's ownership and mode checks.
#include "platform/win32/pipe_folder.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "common/settings.h"
#include "platform/win32/system.h"

namespace {

// Compared case-insensitively by socketName, so a name passes whatever the case of its "pipe"
// part.
constexpr std::string_view kPipePrefix = "\\\\.\\pipe\\";

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII 'A' to 'Z' are lowered (by adding 32); every other byte must match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The part after "\\.\pipe\", when it can name one file of the folder.
std::optional<std::string> socketName(LPCSTR pipeName) {
  if (pipeName == nullptr) return std::nullopt;
  std::string_view name(pipeName);
  // A name no longer than the prefix gives nullopt, so the prefix alone never names a socket.
  if (name.size() <= kPipePrefix.size() ||
      !equalsIgnoringCase(name.substr(0, kPipePrefix.size()), kPipePrefix))
    return std::nullopt;
  std::string_view rest = name.substr(kPipePrefix.size());
  // Rejecting ".", ".." and any separator keeps the result a single entry directly inside the pipe
  // folder.
  if (rest == "." || rest == ".." || rest.find_first_of("/\\") != std::string_view::npos)
    return std::nullopt;
  return std::string(rest);
}

bool folderIsPrivate(const std::string& folder) {
  struct stat info {};
  // lstat does not follow links, so a symbolic link standing in for the folder is not a directory
  // here and fails as ERROR_ACCESS_DENIED.
  if (lstat(folder.c_str(), &info) != 0) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // Any group or other bit fails: mode 0750 gives 0750 & 077 = 050, which is not 0.
  bool ours = S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
  if (!ours) SetLastError(ERROR_ACCESS_DENIED);
  return ours;
}

bool makeFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) == 0) {
    // The umask may have taken bits we need; the mode is ours to set.
    if (chmod(folder.c_str(), 0700) != 0) return SetLastError(ERROR_ACCESS_DENIED), false;
    return true;
  }
  // An existing entry is accepted untouched; the folderIsPrivate call that PipeSocketPath makes
  // next decides whether it may be used.
  if (errno == EEXIST) return true;
  // ENOENT means a parent folder is missing, reported as ERROR_PATH_NOT_FOUND like a missing
  // folder.
  SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
  return false;
}

}  // namespace

std::string PipeFolder() { return CurrentSettings().pipeFolder; }

std::optional<std::string> PipeSocketPath(LPCSTR pipeName, bool create) {
  auto name = socketName(pipeName);
  if (!name) {
    SetLastError(ERROR_INVALID_NAME);
    return std::nullopt;
  }
  std::string folder = PipeFolder();
  if (create && !makeFolder(folder)) return std::nullopt;
  if (!folderIsPrivate(folder)) return std::nullopt;
  std::string path = folder + "/" + *name;
  // sun_path must also hold the terminating NUL, hence >=; FillSocketAddress copies size + 1 bytes
  // and relies on this check.
  if (path.size() >= sizeof(sockaddr_un::sun_path)) {
    SetLastError(ERROR_INVALID_NAME);
    return std::nullopt;
  }
  return path;
}

std::string DescribePipeFailure(LPCSTR pipeName, DWORD error) {
  const std::string folder = PipeFolder();
  const std::string where = "the pipe folder " + folder;
  if (error == ERROR_INVALID_NAME) {
    return std::string(pipeName ? pipeName : "(none)") + " is not a pipe name usable in " + where;
  }
  if (error == ERROR_PIPE_BUSY) {
    auto name = socketName(pipeName);
    // value_or keeps a message even for a name socketName rejects.
    return "another run holds the pipe " + folder + "/" + name.value_or("");
  }
  struct stat info {};
  // The checks run in the order existence, link, type, owner, mode, so the message names the first
  // one that fails; the last line covers a folder that passes them all.
  if (lstat(folder.c_str(), &info) != 0) return where + " is missing and cannot be made";
  if (S_ISLNK(info.st_mode)) return where + " is a symbolic link";
  if (!S_ISDIR(info.st_mode)) return where + " is not a folder";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
  if (info.st_uid != geteuid()) {
    return where + " belongs to user " + std::to_string(info.st_uid) + ", not to user " +
           std::to_string(geteuid());
  }
  if ((info.st_mode & 077) != 0) return where + " has mode " + mode + ", not 0700";
  return "the pipe cannot be made in " + where + " (owner " + std::to_string(info.st_uid) +
         ", mode " + mode + ", error " + std::to_string(error) + ")";
}
