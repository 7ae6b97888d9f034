// The scripted program's folder.
#include "tests/vantor/baggage_folder.h"

#include <stdlib.h>

#include <fstream>

#include "common/pipe_message.h"
#include "common/settings.h"
#include "vantor/ets_records.h"

namespace fs = std::filesystem;

// Builds base_/"EIBA sc"/"Baggage"/<baggage number> inside a new temporary directory and copies
// the scripted program into it as "ostrel". Only after that does it point COMMONPROGRAMFILES at
// base_. ProgramPath maps that variable onto the same path (for example "/opt/common" with number
// 131 gives "/opt/common/EIBA sc/Baggage/131/ostrel"), so the path resolves to this copy.
ScopedBaggageFolder::ScopedBaggageFolder() {
  // mkdtemp rewrites the XXXXXX in place, so the pattern has to be a writable array rather than a
  // string literal. Each object gets a directory of its own.
  char pattern[] = "/tmp/vantor-baggage-XXXXXX";
  base_ = mkdtemp(pattern);
  // The number comes from the current settings, so the folder matches the path built for that same
  // baggage number.
  baggage_ = base_ / "EIBA sc" / "Baggage" / std::to_string(CurrentSettings().baggageNumber);
  fs::create_directories(baggage_);
  fs::copy_file(VANTOR_SCRIPTED_PROGRAM, baggage_ / "ostrel");
  // The program finds the shared runtime beside itself, as an installed one does.
  fs::copy_file(VANTOR_RUNTIME_LIBRARY, baggage_ / fs::path(VANTOR_RUNTIME_LIBRARY).filename());
  // The last argument, 1, replaces any value the variable already had. The destructor unsets it
  // and does not restore an earlier value.
  setenv("COMMONPROGRAMFILES", base_.c_str(), 1);
}

// Unsets the variable before deleting the tree, which includes the program, its script, the
// payloads and the log.
ScopedBaggageFolder::~ScopedBaggageFolder() {
  unsetenv("COMMONPROGRAMFILES");
  fs::remove_all(base_);
}

void ScopedBaggageFolder::script(const std::string& text) const {
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before the next line runs. Each call replaces the previous script.
  std::ofstream(baggage_ / "ostrel.script") << text;
}

void ScopedBaggageFolder::payload(const char* name, const std::vector<std::uint8_t>& bytes) const {
  // Binary mode writes the bytes unchanged.
  std::ofstream(baggage_ / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> ScopedBaggageFolder::programLog() const {
  // If the program wrote no log, the stream fails at once and the result is empty.
  std::ifstream in(baggage_ / "ostrel.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ScriptFullSave(const ScopedBaggageFolder& baggage) {
  std::vector<std::uint8_t> used(PayloadSize::ObjectUsedTable, 1);
  used[2] = 0;
  std::vector<std::uint8_t> listB(PayloadSize::EtsObjectList, 0);
  StoreRecord(listB, 1, "5-Renamed");
  StoreRecord(listB, 2, "6-Status");
  StoreRecord(listB, 3, "12-abcdefghijklmnopqrstu");  // as loaded: not written
  std::vector<std::uint8_t> flags(PayloadSize::ObjectFlagTable, 0);
  flags[1] = 0x96;
  flags[2] = 0x4F;
  // The table starts as all 0xFF; the entries below overwrite only its first twelve bytes.
  std::vector<std::uint8_t> associations(PayloadSize::AssociationTable, 0xFF);
  // Three entries of four bytes each, the same layout as the fake device's single association
  // entry.
  const std::uint8_t entries[] = {1, 0, 0x01, 0x09, 3, 0, 0x00, 0x0A, 3, 0, 0x34, 0x12};
  std::copy(std::begin(entries), std::end(entries), associations.begin());
  baggage.payload("used.bin", used);
  baggage.payload("listb.bin", listB);
  baggage.payload("flags.bin", flags);
  baggage.payload("assoc.bin", associations);
  baggage.payload("blob.bin", std::vector<std::uint8_t>(PayloadSize::DeviceBlob, 0x5A));
  // The store lines name the payload files written just above.
  baggage.script(
      "request 7 65006\nrequest 18 65006\nrequest 20 65006\nrequest 28 65006\n"
      "request 24 65006\nrequest 31 30\n"
      "store 6 blob.bin\nstore 29 assoc.bin\nstore 25 flags.bin\nstore 21 listb.bin\n"
      "store 23 used.bin\nend\n");
}

std::vector<std::string> FullSaveProgramLog() {
  // One line per request line of ScriptFullSave, in the same order, then "ended" for its final
  // "end".
  return {"read 7 65006 1 0 1111111111111111",
          "read 18 65006 1 0 3020446576696365",  // "0 Device"
          "read 20 65006 1 0 0000000000000000",  // record 0 is unused
          "read 28 65006 1 0 01000109FFFFFFFF",  // (1, 1/1/1), then a free entry
          "read 24 65006 1 0 0096030100000000",
          "read 31 30 1 0 0511000000000000",  // nothing but the address
          "ended"};
}
