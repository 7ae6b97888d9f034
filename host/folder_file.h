// Files of a project folder, touched only as regular files of that folder: links are
// never followed, and a FIFO, folder or device counts as a bad project. The folder is
// opened once and its files are reached through that descriptor, never by its path.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/folder.h"

// Prefix of the files a save writes before they take their place; no project file
// can have it (project file names never start with a dot).
inline constexpr const char* kSaveTemporaryPrefix = ".ets3host-save-";

// A project folder held open. Its files are looked up, made, renamed and removed
// relative to the descriptor, so that they stay in this folder when its path is
// re-pointed (a link switched, the folder renamed and another put in its place). The
// path names the folder in messages.
class OpenFolder {
 public:
  // Opens the folder the path leads to; throws ProjectError "<path>: cannot be opened:
  // <reason>".
  explicit OpenFolder(std::filesystem::path path);

  int fd() const { return folder_.Descriptor(); }
  const std::filesystem::path& path() const { return path_; }
  // The names of its regular files.
  std::vector<std::string> RegularFiles() const { return folder_.RegularFiles(); }
  // Whether the path still leads to this folder.
  bool PathLeadsHere() const;
  // Where the folder is now, as the system knows it; empty when it cannot tell.
  std::filesystem::path WhereNow() const;

 private:
  std::filesystem::path path_;
  Folder folder_;
};

// Reads the regular file name of folder, at most maxSize + 1 bytes (so that a caller
// sees an oversize file); throws ProjectError "<name>: <reason><context>".
std::vector<std::uint8_t> ReadFolderFile(const OpenFolder& folder, const std::string& name,
                                         std::size_t maxSize, const std::string& context);

// The mode of name in folder, nothing when it is absent; throws ProjectError when it is
// there but not a regular file.
std::optional<mode_t> RegularFileMode(const OpenFolder& folder, const std::string& name);

// Whether this process may remove the regular file name of a folder it may write: in
// a sticky folder only the file's owner, the folder's owner and a process that may act
// for the file's owner (CAP_FOWNER) may; a file marked immutable or append-only no
// one may.
bool MayRemove(const OpenFolder& folder, const std::string& name);

// Throws ProjectError unless a file can be created in folder.
void CheckFolderWritable(const OpenFolder& folder);

// Creates name in folder as a new file (never replacing one) and returns its
// descriptor with the mode set; throws ProjectError.
int CreateFolderFile(const OpenFolder& folder, const std::string& name, mode_t mode);

// The mode of a file that replaces none: 0644 less the umask.
mode_t NewFileMode();

// Writes every byte and syncs; throws ProjectError naming name (the file the bytes are
// for, which a temporary is not).
void WriteAll(int fd, const std::string& name, const void* data, std::size_t size);

// Syncs the folder's entries to disk; false when it cannot.
bool SyncFolder(const OpenFolder& folder);
