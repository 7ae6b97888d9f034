// The program is started without a shell and without arguments.
#include "vantor/program_start.h"

#include <cctype>
#include <filesystem>

#include "common/settings.h"
#include "platform/win32/environment.h"
#include "platform/win32/folder.h"
#include "platform/win32/process.h"
#include "platform/win32/trusted_folder.h"
#include "vantor/program_path.h"

namespace {

constexpr UINT kLastStartError = 31;

// The folder as it is set, whole, so that one longer than is taken is refused as such.
std::optional<std::string> CommonProgramFiles() {
  std::string value(kCommonProgramFilesMax + 1, '\0');
  DWORD length = 0;
  // A value that does not fit gives the size it needs, NUL included.
  while ((length = GetEnvironmentVariableA("COMMONPROGRAMFILES", value.data(),
                                           static_cast<DWORD>(value.size()))) >= value.size())
    value.resize(length);
  if (length == 0) return std::nullopt;
  value.resize(length);
  return value;
}

// "may be written ..." as the start of a line.
std::string Capitalised(std::string text) {
  if (!text.empty()) text.front() = static_cast<char>(std::toupper(text.front()));
  return text;
}

}  // namespace

// The program runs as the user: whoever can write its folder or file, or a folder on
// the way there, would choose it. What runs is the file that was opened and judged, or
// for a launcher script the file its judged path leads to.
ProgramStart StartConfigurationProgram(TraceLog* trace) {
  const std::optional<std::string> commonProgramFiles = CommonProgramFiles();
  const auto path = ProgramPath(commonProgramFiles, CurrentSettings().baggageNumber);
  if (!path) {
    LogError(trace, kTraceLevel, "%s", CommonProgramFilesProblem(commonProgramFiles).c_str());
    return {};
  }
  const std::filesystem::path program(*path);
  OpenedFile opened;
  const TrustedOpen found = OpenTrustedFile(program.parent_path(), program.filename().string(),
                                            TrustedOwner::UserOrRoot, opened);
  // The reason first, here and below: a trace line ends at 255 characters, and each path
  // may be longer.
  if (!found.reason.empty()) {
    LogError(trace, kTraceLevel, "%s: %s; not starting %s", Capitalised(found.reason).c_str(),
             found.refused.c_str(), path->c_str());
    return {std::nullopt, true};
  }
  if (!found.error.empty()) {
    LogError(trace, kTraceLevel, "Cannot start (%s): %s", found.error.c_str(), path->c_str());
    return {};
  }
  // The program finds its baggage folder from the path it is given. A launcher script
  // is run by that path, as it expects to find what it starts beside it ($0): the walk
  // has just shown that nobody but the user or root can change where the path leads.
  const UINT process = IsScript(opened) ? WinExec(path->c_str(), SW_SHOWNORMAL)
                                        : WinExecOpened(opened, path->c_str());
  if (process <= kLastStartError) {
    LogError(trace, kTraceLevel, "Cannot start (error %u): %s", process, path->c_str());
    return {};
  }
  return {process};
}

bool ConfigurationProgramExited(UINT process) { return ProcessHasExited(process); }
