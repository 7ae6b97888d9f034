// The program's path in the baggage folder.
#include "vantor/program_path.h"

std::string CommonProgramFilesProblem(const std::optional<std::string>& commonProgramFiles) {
  // Checks run in order: unset, empty or not starting with '/' give the first text; only an
  // absolute value is then measured, so 256 characters are refused and 255 are taken.
  if (!commonProgramFiles || commonProgramFiles->empty() || commonProgramFiles->front() != '/')
    return "COMMONPROGRAMFILES is not an absolute folder";
  if (commonProgramFiles->size() > kCommonProgramFilesMax)
    return "COMMONPROGRAMFILES is longer than " + std::to_string(kCommonProgramFilesMax) +
           " characters";
  return {};
}

std::optional<std::string> ProgramPath(const std::optional<std::string>& commonProgramFiles,
                                       unsigned baggageNumber) {
  if (!CommonProgramFilesProblem(commonProgramFiles).empty()) return std::nullopt;
  std::string folder = *commonProgramFiles;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder == "/") folder.clear();
  return folder + "/EIBA sc/Baggage/" + std::to_string(baggageNumber) + "/ostrel";
}
