// A private pipe folder for one test: a fresh mode-0700 folder that VANTOR_PIPE_DIR
// points to while the object lives, so parallel tests never meet on a pipe name.
//
//   ScopedPipeFolder folder;           // settings now name folder.path()
//   HANDLE server = CreateNamedPipeA("\\\\.\\pipe\\piping", ...);
#pragma once

#include <optional>
#include <string>

class ScopedPipeFolder {
 public:
  ScopedPipeFolder();
  ~ScopedPipeFolder();
  ScopedPipeFolder(const ScopedPipeFolder&) = delete;
  ScopedPipeFolder& operator=(const ScopedPipeFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::optional<std::string> previous_;
};
