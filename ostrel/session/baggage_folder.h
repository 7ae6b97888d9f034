// The program's own folder in the installation, where templates and update files
// lie: "<common program files>/EIBA sc/Baggage/<baggage number>/".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace session {

struct BaggageFolder {
  std::string path;  // ends with '/', so a file name is appended directly
  bool exists = false;
  // Templates and updates are only offered when the folder is there.
  bool usable() const { return exists; }
};

// The value of "COMMONPROGRAMFILES", or nothing when it is unset, empty or does
// not fit the 1,024-byte buffer it is read into.
std::optional<std::string> ReadCommonProgramFiles();

// The folder for the given common program files folder. When that is unset or
// not absolute, the folder the program itself was started from is taken
// (`programPath` is argv[0]); in an installation the plug-in starts the program
// from the baggage folder, so both name the same place.
BaggageFolder LocateBaggageFolder(const std::optional<std::string>& commonProgramFiles,
                                  unsigned baggageNumber, std::string_view programPath);

// The log line for a folder that is not there.
std::string MissingBaggageFolderMessage(const BaggageFolder& folder);

}  // namespace session
