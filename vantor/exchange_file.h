// The dump file of the block-dump commands: private to the user (mode 0600), never
// written through a symbolic link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

class ExchangeFile {
 public:
  ExchangeFile() = default;
  ExchangeFile(const ExchangeFile&) = delete;
  ExchangeFile& operator=(const ExchangeFile&) = delete;
  ~ExchangeFile();

  // Creates or truncates the file; false when it cannot be a private regular file.
  bool create(const std::filesystem::path& path);
  bool write(std::span<const std::uint8_t> bytes);
  bool close();

 private:
  int fd_ = -1;
};
