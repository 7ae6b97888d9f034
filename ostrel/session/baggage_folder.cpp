// Building the baggage folder from the environment, with a fallback that never
// depends on an unset variable.
#include "ostrel/session/baggage_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/win32/environment.h"
#include "platform/win32/paths.h"

namespace {

// One byte of the buffer is needed for the terminating NUL.
constexpr DWORD kEnvironmentBufferSize = 1024;

// "/opt/a/prog" gives "/opt/a/", with the slash kept so a name can be appended. A path with no
// slash gives "./".
std::string ProgramFolder(std::string_view programPath) {
  const auto slash = programPath.rfind('/');
  if (slash == std::string_view::npos) return "./";
  return std::string(programPath.substr(0, slash + 1));
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  // The error_code overload never throws; any error counts as "not a folder".
  return std::filesystem::is_directory(path, error);
}

}  // namespace

namespace session {

std::optional<std::string> ReadCommonProgramFiles() {
  char buffer[kEnvironmentBufferSize];
  const DWORD length = GetEnvironmentVariableA("COMMONPROGRAMFILES", buffer, sizeof buffer);
  // The variable gives 0 when unset or empty. When it does not fit, the returned length counts the
  // needed size including the NUL, which is at least sizeof buffer, so a truncated value is never
  // used.
  if (length == 0 || length >= sizeof buffer) return std::nullopt;
  return std::string(buffer, length);
}

BaggageFolder LocateBaggageFolder(const std::optional<std::string>& commonProgramFiles,
                                  unsigned baggageNumber, std::string_view programPath) {
  BaggageFolder folder;
  // Only an absolute value starting with '/' is used. Anything else falls back to the program's
  // folder.
  if (commonProgramFiles && !commonProgramFiles->empty() && commonProgramFiles->front() == '/') {
    folder.path = NativePath(
        JoinPath(*commonProgramFiles, "EIBA sc/Baggage/" + std::to_string(baggageNumber)) + "/");
  } else {
    folder.path = ProgramFolder(programPath);
  }
  // Existence is checked once here; a folder created later is not noticed.
  folder.exists = IsFolder(folder.path);
  return folder;
}

std::string MissingBaggageFolderMessage(const BaggageFolder& folder) {
  return "Baggage folder not found: " + folder.path + " (templates and updates are off)";
}

}  // namespace session
