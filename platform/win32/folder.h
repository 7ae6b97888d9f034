// One folder's files, named by plain names: a name that is a link is never
// followed, only regular files are read or removed, and a file is replaced only
// whole (see ReplacingFile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a file, or why it could not be read.
struct FolderRead {
  bool ok = false;
  std::vector<std::uint8_t> bytes;
  std::string error;
};

// A regular file held open after it was read, so that what was checked is what is
// used later, whatever the folder's names point to by then.
class OpenedFile {
 public:
  OpenedFile() = default;
  // Takes over a descriptor opened for reading.
  explicit OpenedFile(int fd) : fd_(fd) {}
  OpenedFile(OpenedFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  OpenedFile& operator=(OpenedFile&& other) noexcept;
  ~OpenedFile();

  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }

 private:
  friend class Folder;
  int fd_ = -1;
};

class Folder {
 public:
  Folder() = default;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder();

  // Opens the folder; false (with Error()) when it is missing or not a folder.
  bool Open(const std::filesystem::path& path);
  // Takes over a descriptor of a folder opened for reading.
  void Adopt(int fd);
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Error() const { return error_; }

  // A name that stays inside the folder: not empty, not "." or "..", no '/' or NUL.
  static bool IsPlainName(std::string_view name);

  // The names of the regular files in it, in no particular order.
  std::vector<std::string> RegularFiles() const;
  // Opens the regular file `name` for reading, never through a link; false with a
  // reason otherwise.
  bool OpenRegular(std::string_view name, OpenedFile& file, std::string& why) const;
  // Reads the regular file `name` when it holds at most `maxSize` bytes; with
  // `keep`, a file read whole stays open in it.
  FolderRead Read(std::string_view name, std::size_t maxSize, OpenedFile* keep = nullptr) const;
  // Removes `name` when it is a regular file; false with a reason otherwise.
  bool RemoveRegular(std::string_view name, std::string& why) const;

  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  std::string error_;
};

// The text of the last system error.
std::string SystemErrorText();
