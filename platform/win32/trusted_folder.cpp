// The trust rule, and the walk that applies it to every folder on the way: each
// name is taken from the folder held open before it (O_PATH, never following a
// link), so what is judged is what the next step uses.
#include "platform/win32/trusted_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/win32/private_group.h"

namespace {

constexpr int kMaxLinks = 40;  // as many as the system follows in one path

bool OwnedAsAllowed(uid_t uid, TrustedOwner owner) {
  return uid == ::geteuid() || (owner == TrustedOwner::UserOrRoot && uid == 0);
}

std::string OtherUsers(uid_t uid) {
  return "belongs to another user (uid " + std::to_string(uid) + ")";
}

// Who else may write it: nobody (empty) when neither group nor others may, or when
// its group is its owner's private group, which nobody else belongs to.
std::string WrittenByOthers(const struct stat& info) {
  if (info.st_mode & S_IWOTH) return "may be written by group or others";
  if (!(info.st_mode & S_IWGRP)) return {};
  const std::string group = NotPrivateGroup(info.st_gid, info.st_uid);
  return group.empty() ? std::string() : "may be written by " + group;
}

// The rule for the folder reached and the file used: why it is refused, or nothing.
std::string Judge(const struct stat& info, TrustedOwner owner) {
  if (!OwnedAsAllowed(info.st_uid, owner)) return OtherUsers(info.st_uid);
  return WrittenByOthers(info);
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string Unexaminable() { return std::string("cannot be examined: ") + std::strerror(errno); }

// Every refusal is made here: what is refused and why.
void RecordRefusal(TrustedOpen& result, const std::string& path, std::string reason) {
  if (reason.empty()) return;
  result.refused = path;
  result.reason = std::move(reason);
}

// What cannot be opened is not there (an error), or hidden from the user (a problem:
// nothing can be known of it).
bool Missing(int error) { return error == ENOENT || error == ENOTDIR; }

// A walk along a path from "/", one name at a time, with the folders it stands in
// held open.
class Walk {
 public:
  Walk() {
    const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (root < 0 || ::fstat(root, &info) != 0) {
      RecordRefusal(result, "/", Unexaminable());
      if (root >= 0) ::close(root);
      return;
    }
    folders_.push_back({root, "/", info});
  }
  ~Walk() {
    for (const Passed& folder : folders_) ::close(folder.fd);
  }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  // Walks `path` from the folder it stands in ("/" for an absolute one) to the folder
  // it names. With `last`, the path must end on a name that is no folder, which is
  // left there (in the folder the walk then stands in); false with `result` set
  // otherwise.
  bool Along(std::string_view path, std::string* last);

  // The folder the walk stands in.
  const std::string& Path() const { return folders_.back().path; }
  int Descriptor() const { return folders_.back().fd; }
  const struct stat& Info() const { return folders_.back().info; }

  TrustedOpen result;

 private:
  struct Passed {
    int fd;
    std::string path;
    struct stat info;
  };

  // Puts the names of `path` before those still to walk; an absolute one starts
  // again from "/".
  void Queue(std::string_view path);
  // Whether the name `entry` (nullptr: nothing of that name) may be taken from the
  // folder the walk stands in.
  bool MayPass(const struct stat* entry, const std::string& entryPath);
  bool Refuse(const std::string& path, std::string reason) {
    RecordRefusal(result, path, std::move(reason));
    return false;
  }
  bool Fail(std::string error) {
    result.error = std::move(error);
    return false;
  }

  std::vector<Passed> folders_;
  std::deque<std::string> pending_;
  int links_ = 0;
};

void Walk::Queue(std::string_view path) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) names.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  pending_.insert(pending_.begin(), names.begin(), names.end());
  if (!path.empty() && path.front() == '/') {
    while (folders_.size() > 1) {
      ::close(folders_.back().fd);
      folders_.pop_back();
    }
  }
}

// Whoever may write a folder may put any name there, except in a sticky one (like
// /tmp), where only a name's owner may remove or rename it.
bool Walk::MayPass(const struct stat* entry, const std::string& entryPath) {
  const Passed& here = folders_.back();
  if (!OwnedAsAllowed(here.info.st_uid, TrustedOwner::UserOrRoot))
    return Refuse(here.path, OtherUsers(here.info.st_uid));
  std::string written = WrittenByOthers(here.info);
  if (written.empty()) return true;
  if (!(here.info.st_mode & S_ISVTX)) return Refuse(here.path, std::move(written));
  if (entry != nullptr && !OwnedAsAllowed(entry->st_uid, TrustedOwner::UserOrRoot))
    return Refuse(entryPath, OtherUsers(entry->st_uid));
  return true;
}

bool Walk::Along(std::string_view path, std::string* last) {
  if (folders_.empty()) return false;
  Queue(path);
  while (!pending_.empty()) {
    const std::string name = std::move(pending_.front());
    pending_.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      if (folders_.size() > 1) {
        ::close(folders_.back().fd);
        folders_.pop_back();
      }
      continue;
    }
    const std::string entryPath = Joined(Path(), name);
    const int entry = ::openat(Descriptor(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0) {
      const int error = errno;
      if (!MayPass(nullptr, entryPath)) return false;
      errno = error;
      return Missing(error) ? Fail(std::strerror(error)) : Refuse(entryPath, Unexaminable());
    }
    struct stat info {};
    if (::fstat(entry, &info) != 0) {
      const bool refused = Refuse(entryPath, Unexaminable());
      ::close(entry);
      return refused;
    }
    if (!MayPass(&info, entryPath)) {
      ::close(entry);
      return false;
    }
    if (S_ISLNK(info.st_mode)) {
      char target[PATH_MAX];
      const ssize_t size = ::readlinkat(entry, "", target, sizeof target);
      const bool unreadable = size < 0 || static_cast<std::size_t>(size) >= sizeof target;
      if (unreadable && size >= 0) errno = ENAMETOOLONG;
      const std::string unread = unreadable ? Unexaminable() : std::string();
      ::close(entry);
      if (unreadable) return Refuse(entryPath, unread);
      if (++links_ > kMaxLinks)
        return Refuse(entryPath, "leads through more than " + std::to_string(kMaxLinks) +
                                     " links (they may form a loop)");
      Queue(std::string_view(target, static_cast<std::size_t>(size)));
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      folders_.push_back({entry, entryPath, info});
      continue;
    }
    ::close(entry);
    if (last == nullptr || !pending_.empty()) return Fail(std::strerror(ENOTDIR));
    *last = name;
    return true;
  }
  return last == nullptr || Fail("it is not a regular file");
}

std::string Absolute(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  char here[PATH_MAX];
  return ::getcwd(here, sizeof here) != nullptr ? Joined(here, path) : "/" + path;
}

}  // namespace

TrustedOpen OpenTrustedFolder(const std::string& path, TrustedOwner owner, Folder& folder) {
  Walk walk;
  if (!walk.Along(Absolute(path), nullptr)) return walk.result;
  const int fd = ::openat(walk.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    RecordRefusal(walk.result, walk.Path(), Unexaminable());
    if (fd >= 0) ::close(fd);
    return walk.result;
  }
  RecordRefusal(walk.result, walk.Path(), Judge(info, owner));
  if (walk.result.ok()) {
    folder.Adopt(fd);
  } else {
    ::close(fd);
  }
  return walk.result;
}

TrustedOpen OpenTrustedFile(const std::string& folder, std::string_view name, TrustedOwner owner,
                            OpenedFile& file) {
  Walk walk;
  std::string last;
  if (!walk.Along(Absolute(folder), nullptr)) return walk.result;
  RecordRefusal(walk.result, walk.Path(), Judge(walk.Info(), owner));
  if (!walk.result.ok() || !walk.Along(name, &last)) return walk.result;
  // The folder the file really lies in, when it is reached through a link.
  RecordRefusal(walk.result, walk.Path(), Judge(walk.Info(), owner));
  if (!walk.result.ok()) return walk.result;
  const std::string path = Joined(walk.Path(), last);
  OpenedFile opened(
      ::openat(walk.Descriptor(), last.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!opened.IsOpen()) {
    const int error = errno;
    if (Missing(error) || error == ELOOP) {
      walk.result.error = error == ELOOP ? "it is a link" : std::strerror(error);
    } else {
      RecordRefusal(walk.result, path, Unexaminable());
    }
    return walk.result;
  }
  if (::fstat(opened.Descriptor(), &info) != 0) {
    RecordRefusal(walk.result, path, Unexaminable());
  } else if (!S_ISREG(info.st_mode)) {
    walk.result.error = "it is not a regular file";
  } else {
    RecordRefusal(walk.result, path, Judge(info, owner));
  }
  if (walk.result.ok()) file = std::move(opened);
  return walk.result;
}

std::string OpenedFileProblem(const OpenedFile& file, const std::string& path, TrustedOwner owner) {
  struct stat info {};
  TrustedOpen result;
  RecordRefusal(result, path,
                !file.IsOpen() || ::fstat(file.Descriptor(), &info) != 0 ? Unexaminable()
                                                                         : Judge(info, owner));
  return result.problem();
}
