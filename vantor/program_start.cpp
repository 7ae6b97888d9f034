// The program is started without a shell and without arguments.
#include "vantor/program_start.h"

#include <filesystem>

#include "common/settings.h"
#include "platform/win32/environment.h"
#include "platform/win32/folder.h"
#include "platform/win32/process.h"
#include "platform/win32/trusted_folder.h"
#include "vantor/program_path.h"

namespace {

constexpr UINT kLastStartError = 31;

std::optional<std::string> CommonProgramFiles() {
  char buffer[kCommonProgramFilesMax + 1];
  const DWORD length = GetEnvironmentVariableA("COMMONPROGRAMFILES", buffer, sizeof buffer);
  if (length == 0 || length >= sizeof buffer) return std::nullopt;
  return std::string(buffer, length);
}

}  // namespace

// The program runs as the user: whoever can write its folder or file, or a folder on
// the way there, would choose it. What runs is the file that was opened and judged, or
// for a launcher script the file its judged path leads to.
ProgramStart StartConfigurationProgram(TraceLog* trace) {
  const auto path = ProgramPath(CommonProgramFiles(), CurrentSettings().baggageNumber);
  if (!path) {
    LogError(trace, kTraceLevel, "COMMONPROGRAMFILES is not an absolute folder");
    return {};
  }
  const std::filesystem::path program(*path);
  OpenedFile opened;
  const TrustedOpen found = OpenTrustedFile(program.parent_path(), program.filename().string(),
                                            TrustedOwner::UserOrRoot, opened);
  if (!found.problem.empty()) {
    LogError(trace, kTraceLevel, "Not starting %s: %s", path->c_str(), found.problem.c_str());
    return {std::nullopt, true};
  }
  if (!found.error.empty()) {
    LogError(trace, kTraceLevel, "Cannot start %s: %s", path->c_str(), found.error.c_str());
    return {};
  }
  // The program finds its baggage folder from the path it is given. A launcher script
  // is run by that path, as it expects to find what it starts beside it ($0): the walk
  // has just shown that nobody but the user or root can change where the path leads.
  const UINT process = IsScript(opened) ? WinExec(path->c_str(), SW_SHOWNORMAL)
                                        : WinExecOpened(opened, path->c_str());
  if (process <= kLastStartError) {
    LogError(trace, kTraceLevel, "Cannot start %s [%u]", path->c_str(), process);
    return {};
  }
  return {process};
}

bool ConfigurationProgramExited(UINT process) { return ProcessHasExited(process); }
