// The lock on a project folder: one ets3host works on a folder at a time, so that no
// run saves over a generation another run loaded or deletes files it still names.
#pragma once

#include <filesystem>
#include <string>

class FolderLock {
 public:
  // Takes the folder's lock without waiting; throws ProjectError "<folder>: <busy>"
  // when another process holds it.
  FolderLock(const std::filesystem::path& folder, const std::string& busy);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};
