// A file written to a fresh temporary beside its name and renamed over it only when
// complete: a write that fails half-way leaves the earlier file (or none) as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/win32/folder.h"

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() { Discard(); }

  // Creates the temporary for `name` in `folder` (which must stay open until Commit)
  // with the given mode; false with Error() when `name` is not plain or it cannot
  // be made.
  bool Create(const Folder& folder, std::string_view name, unsigned mode = 0600);
  bool Write(std::span<const std::uint8_t> bytes);
  // Syncs the bytes and renames the temporary over the name. False: the temporary
  // is gone and the name untouched.
  bool Commit();
  // Drops the temporary; the name keeps what it held.
  void Discard();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Error() const { return error_; }

 private:
  bool Fail(std::string what);

  int folderFd_ = -1;
  int fd_ = -1;
  std::string name_;
  std::string temporary_;
  std::string error_;
};
