// A file private to the user (mode 0600), never written through a symbolic link,
// synced when it is closed: for what the system writes into folders others may share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Writes all of `bytes` to the descriptor, going on after interruptions; false
// (errno set, or 0 when nothing could be written) when it stops short.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

class PrivateFile {
 public:
  PrivateFile() = default;
  PrivateFile(const PrivateFile&) = delete;
  PrivateFile& operator=(const PrivateFile&) = delete;
  ~PrivateFile();

  // Creates or truncates the file; false when it cannot be a private regular file.
  bool create(const std::filesystem::path& path);
  bool write(std::span<const std::uint8_t> bytes);
  bool close();

 private:
  int fd_ = -1;
};
