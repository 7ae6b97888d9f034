// The program is started without a shell and without arguments.
#include "vantor/program_start.h"

#include "common/settings.h"
#include "platform/win32/environment.h"
#include "platform/win32/process.h"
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

std::optional<UINT> StartConfigurationProgram(TraceLog* trace) {
  const auto path = ProgramPath(CommonProgramFiles(), CurrentSettings().baggageNumber);
  if (!path) {
    LogError(trace, kTraceLevel, "COMMONPROGRAMFILES is not an absolute folder");
    return std::nullopt;
  }
  const UINT process = WinExec(path->c_str(), SW_SHOWNORMAL);
  if (process <= kLastStartError) {
    LogError(trace, kTraceLevel, "Cannot start %s [%u]", path->c_str(), process);
    return std::nullopt;
  }
  return process;
}

bool ConfigurationProgramExited(UINT process) { return ProcessHasExited(process); }
