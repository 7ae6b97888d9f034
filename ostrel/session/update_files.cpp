// Update addresses and the folder they are stored in.
#include "ostrel/session/update_files.h"

#include "platform/win32/folder.h"
#include "platform/win32/trusted_folder.h"

namespace session {

std::optional<std::string> UpdateUrl(std::string_view endpoint, const UpdateFile& file,
                                     std::string& why) {
  constexpr std::string_view kScheme = "https://";
  if (endpoint.substr(0, kScheme.size()) != kScheme || endpoint.size() == kScheme.size()) {
    why = "Update endpoint refused (not an https address): " + std::string(endpoint);
    return std::nullopt;
  }
  return std::string(endpoint) + std::string(file.urlPath);
}

std::string UpdateFolderProblem(const std::string& folder) {
  Folder opened;
  if (!opened.Open(folder)) return "Update folder " + folder + " unusable: " + opened.Error();
  // The check writes there and starts what it fetched: the folder must be the user's own.
  if (std::string problem = TrustProblem(folder, {}, TrustedOwner::User); !problem.empty())
    return "Update folder " + folder + " refused: " + problem;
  return {};
}

}  // namespace session
