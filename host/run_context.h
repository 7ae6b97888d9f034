// What the tool's stand-in objects of one run share: the project, the device, the
// run's log and the failure switches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/project.h"
#include "platform/com/variant.h"

// Failure switches for the failure paths a plug-in must survive, set from the
// command line or by the plug-in's tests.
struct Failures {
  bool extDataRead = false;               // IDeviceExtData::Read fails
  bool extDataNull = false;               // ... gives VT_NULL
  std::optional<VARTYPE> extDataType;     // ... gives a value of this other type
  bool extDataWrite = false;              // IDeviceExtData::Write fails
  bool noExtData = false;                 // the device does not offer IDeviceExtData
  bool extDataKey = false;                // the device's extension-data key cannot be read
  std::optional<VARIANT> addressValue;    // the individual address comes as this value
  bool listBNameFails = false;            // list-B item names cannot be read
  bool listBNameNull = false;             // ... come back as null strings
  bool associations = false;              // association calls fail
  bool groupAddresses = false;            // the project's group addresses and the
                                          // value of a group address cannot be read
  bool getAppProc = false;                // GetAppProc fails
  bool noAppProc = false;                 // the window answers the message with 0
  bool connectionOpen = false;            // the live connection does not open
  bool traceDisabled = false;             // no trace level is enabled
  std::optional<unsigned> cancelAfterMs;  // IDCANCEL to the plug-in's dialog
  std::optional<unsigned> closeAfterMs;   // WM_CLOSE to the plug-in's dialog
};

class OpenFolder;

// The run's log in the project folder: one line per call, in call order. It replaces
// the last run's log with a new file (same mode) and never follows a link; throws
// ProjectError when it cannot. The file stays in the folder held open, wherever its
// path leads later.
class HostLog {
 public:
  explicit HostLog(const OpenFolder& folder);
  ~HostLog();
  HostLog(const HostLog&) = delete;
  HostLog& operator=(const HostLog&) = delete;
  void Line(std::string_view category, const std::string& text);

 private:
  int fd_;
};

struct RunContext {
  Project& project;
  Device& device;
  HostLog& log;
  const Failures& failures;
};

std::string HexResult(HRESULT hr);
std::string QuotedText(std::string_view text);  // "..." with \n, \" and \\ escaped
std::string HexBytes(const std::uint8_t* data, std::size_t size);
// The number in a VARIANT of an integer type.
std::optional<std::int64_t> IndexFromVariant(const VARIANT& index);
// The 0-based position of the collection item at index, for a collection of count
// items numbered from first; nothing when index is not such a number.
std::optional<std::size_t> PositionOf(const VARIANT& index, std::size_t count, std::int64_t first);
