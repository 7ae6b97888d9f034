// Template files: a whole device configuration (the device blob, byte for byte)
// kept as "<name>.Tavrintmplt" in the baggage folder. Names are plain file names in
// that folder; a template is read or written whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/project/device_blob.h"

namespace project {

inline constexpr std::string_view kTemplateSuffix = ".Tavrintmplt";

// The outcome of a template operation; `error` is the text for the user's box,
// naming the file and why.
struct TemplateResult {
  bool ok = false;
  std::string error;
};

// True when the name ends with the template suffix, in any case.
bool IsTemplateName(std::string_view name);

// The file name a save uses for the user's name: the suffix added when missing.
// Nothing when the name could leave the folder ('/', "..", empty, NUL).
std::optional<std::string> TemplateFileName(std::string_view userName);

// A template file of the folder, and why it cannot be loaded when someone else could
// have chosen it (the folder or the file may be written by another); empty when it
// can be.
struct ListedTemplate {
  std::string name;
  std::string refused;

  bool operator==(const ListedTemplate&) const = default;
};

// The regular template files of the folder, sorted by name (case-insensitive).
std::vector<ListedTemplate> ListTemplates(const std::string& folder);

// Reads the template `name` into `blob`; a file that is not exactly the blob's size,
// not a regular file, a link, or one someone else could have chosen is refused and
// `blob` keeps what it held.
TemplateResult LoadTemplate(const std::string& folder, std::string_view name, DeviceBlob& blob);

// Writes `blob` as the template `name` (a fresh temporary renamed over it), so a
// failed save leaves the earlier file, or none, as it was. A template there that
// someone else could have chosen is not replaced.
TemplateResult SaveTemplate(const std::string& folder, std::string_view name,
                            const DeviceBlob& blob);

// Deletes the template `name` when it is a regular template file of the folder.
// Only the folder is judged: removing a file that others could write harms nothing.
TemplateResult DeleteTemplate(const std::string& folder, std::string_view name);

}  // namespace project
