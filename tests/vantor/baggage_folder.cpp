// The scripted program's folder.
#include "tests/vantor/baggage_folder.h"

#include <stdlib.h>

#include <fstream>

#include "common/settings.h"

namespace fs = std::filesystem;

ScopedBaggageFolder::ScopedBaggageFolder() {
  char pattern[] = "/tmp/vantor-baggage-XXXXXX";
  base_ = mkdtemp(pattern);
  baggage_ = base_ / "EIBA sc" / "Baggage" / std::to_string(CurrentSettings().baggageNumber);
  fs::create_directories(baggage_);
  fs::copy_file(VANTOR_SCRIPTED_PROGRAM, baggage_ / "ostrel");
  // The program finds the shared runtime beside itself, as an installed one does.
  fs::copy_file(VANTOR_RUNTIME_LIBRARY, baggage_ / fs::path(VANTOR_RUNTIME_LIBRARY).filename());
  setenv("COMMONPROGRAMFILES", base_.c_str(), 1);
}

ScopedBaggageFolder::~ScopedBaggageFolder() {
  unsetenv("COMMONPROGRAMFILES");
  fs::remove_all(base_);
}

void ScopedBaggageFolder::script(const std::string& text) const {
  std::ofstream(baggage_ / "ostrel.script") << text;
}

void ScopedBaggageFolder::payload(const char* name, const std::vector<std::uint8_t>& bytes) const {
  std::ofstream(baggage_ / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> ScopedBaggageFolder::programLog() const {
  std::ifstream in(baggage_ / "ostrel.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
