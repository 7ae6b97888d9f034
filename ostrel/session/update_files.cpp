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

std::string OpenUpdateFolder(const std::string& folder, Folder& opened) {
  // The check writes there and starts what it fetched: the folder must be the user's own.
  const TrustedOpen trusted = OpenTrustedFolder(folder, TrustedOwner::User, opened);
  if (!trusted.reason.empty()) return "Update folder " + folder + " refused: " + trusted.problem();
  if (!trusted.error.empty()) return "Update folder " + folder + " unusable: " + trusted.error;
  return {};
}

}  // namespace session
