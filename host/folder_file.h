// Files of a project folder, touched only as regular files of that folder: links are
// never followed, and a FIFO, folder or device counts as a bad project.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Prefix of the files a save writes before they take their place; no project file
// can have it (project file names never start with a dot).
inline constexpr const char* kSaveTemporaryPrefix = ".ets3host-save-";

// Reads the regular file name of folder, at most maxSize + 1 bytes (so that a caller
// sees an oversize file); throws ProjectError "<name>: <reason><context>".
std::vector<std::uint8_t> ReadFolderFile(const std::filesystem::path& folder,
                                         const std::string& name, std::size_t maxSize,
                                         const std::string& context);

// The mode of name in folder, nothing when it is absent; throws ProjectError when it is
// there but not a regular file.
std::optional<mode_t> RegularFileMode(const std::filesystem::path& folder, const std::string& name);

// Throws ProjectError unless a file can be created in folder.
void CheckFolderWritable(const std::filesystem::path& folder);

// Creates name in folder as a new file (never replacing one) and returns its
// descriptor with the mode set; throws ProjectError.
int CreateFolderFile(const std::filesystem::path& folder, const std::string& name, mode_t mode);

// The mode of a file that replaces none: 0644 less the umask.
mode_t NewFileMode();

// Writes every byte and syncs; throws ProjectError naming name (the file the bytes are
// for, which a temporary is not).
void WriteAll(int fd, const std::string& name, const void* data, std::size_t size);

// Syncs the folder's entries to disk; false when it cannot.
bool SyncFolder(const std::filesystem::path& folder);
