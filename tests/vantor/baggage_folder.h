// A baggage folder for one test: a fresh common program files folder that
// COMMONPROGRAMFILES names while the object lives, holding the scripted program as
// "ostrel" with the shared runtime beside it, its script and its payload files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ScopedBaggageFolder {
public:
  ScopedBaggageFolder();
  ~ScopedBaggageFolder();
  ScopedBaggageFolder(const ScopedBaggageFolder&) = delete;
  ScopedBaggageFolder& operator=(const ScopedBaggageFolder&) = delete;

  const std::filesystem::path& commonProgramFiles() const { return base_; }
  void script(const std::string& text) const;
  void payload(const char* name, const std::vector<std::uint8_t>& bytes) const;
  // The lines the program logged: one per read, then "ended" or "quit".
  std::vector<std::string> programLog() const;

private:
  std::filesystem::path base_;
  std::filesystem::path baggage_;
};
