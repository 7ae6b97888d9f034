// The lock on a project folder: one ets3host works on a folder at a time, so that no
// run saves over a generation another run loaded or deletes files it still names.
#pragma once

#include <filesystem>
#include <string>

#include "host/folder_file.h"

class FolderLock {
 public:
  // Opens the folder and takes its lock without waiting; throws ProjectError
  // "<folder>: <busy>" when another process holds it.
  FolderLock(const std::filesystem::path& folder, const std::string& busy);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // The folder locked, held open: what the lock's holder reads and writes.
  const OpenFolder& folder() const { return folder_; }

 private:
  OpenFolder folder_;  // closing it ends the lock
};
