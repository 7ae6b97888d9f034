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
  // The folder the program lies in, as "ostrel".
  const std::filesystem::path& programFolder() const { return baggage_; }
  void script(const std::string& text) const;
  void payload(const char* name, const std::vector<std::uint8_t>& bytes) const;
  // The lines the program logged: one per read, then "ended" or "quit".
  std::vector<std::string> programLog() const;

 private:
  std::filesystem::path base_;
  std::filesystem::path baggage_;
};

// The program of a whole save over the sample device (objects 1 "Switch" numbered 4,
// 2 "Status" numbered 5, 3 a 30-character name numbered 11; group addresses 1/1/1 and
// 1/2/0; individual address 1.1.5; a blob of 0x11): it fetches every block, then stores
// the blob (0x5A), associations (adding (3, 1/2/0) and (3, 0x1234), no group address),
// flags (object 2 := 0x4F), list B (object 1 renamed "Renamed", object 3 as loaded) and
// the used table (item 2 hidden), in that order, and ends the exchange.
void ScriptFullSave(const ScopedBaggageFolder& baggage);
// What the program reads during it.
std::vector<std::string> FullSaveProgramLog();
