// The program's path in the baggage folder.
#include "vantor/program_path.h"

std::optional<std::string> ProgramPath(const std::optional<std::string>& commonProgramFiles,
                                       unsigned baggageNumber) {
  if (!commonProgramFiles || commonProgramFiles->empty() || commonProgramFiles->front() != '/' ||
      commonProgramFiles->size() > kCommonProgramFilesMax) {
    return std::nullopt;
  }
  std::string folder = *commonProgramFiles;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder == "/") folder.clear();
  return folder + "/EIBA sc/Baggage/" + std::to_string(baggageNumber) + "/ostrel";
}
