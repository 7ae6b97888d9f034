// Reading, writing, listing and deleting template files through the folder layer,
// which never follows a link and replaces files only whole.
#include "ostrel/project/templates.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/folder.h"
#include "platform/win32/replacing_file.h"
#include "platform/win32/trusted_folder.h"

namespace project {

namespace {

TemplateResult Failed(const char* action, std::string_view name, const std::string& why) {
  return {false,
          std::string("Cannot ") + action + " template \"" + std::string(name) + "\": " + why};
}

bool IsTemplateFileName(std::string_view name) {
  return Folder::IsPlainName(name) && name.size() > kTemplateSuffix.size() && IsTemplateName(name);
}

// Opens the folder for an operation on `name`; the error text when it cannot be. A
// template that someone else could write is a configuration someone else chose.
std::string OpenFor(Folder& folder, const std::string& path, std::string_view name) {
  if (!IsTemplateFileName(name)) return "not a template file name";
  if (std::string problem = TrustProblem(path, name, TrustedOwner::UserOrRoot); !problem.empty())
    return problem;
  if (!folder.Open(path)) return "the folder " + path + " cannot be opened: " + folder.Error();
  return {};
}

}  // namespace

bool IsTemplateName(std::string_view name) {
  return name.size() >= kTemplateSuffix.size() &&
         ::strncasecmp(name.data() + name.size() - kTemplateSuffix.size(), kTemplateSuffix.data(),
                       kTemplateSuffix.size()) == 0;
}

std::optional<std::string> TemplateFileName(std::string_view userName) {
  std::string name(userName);
  if (!IsTemplateName(name)) name += kTemplateSuffix;
  if (!IsTemplateFileName(name)) return std::nullopt;
  return name;
}

std::vector<std::string> ListTemplates(const std::string& folder) {
  Folder opened;
  std::vector<std::string> names;
  if (!opened.Open(folder)) return names;
  for (std::string& name : opened.RegularFiles())
    if (IsTemplateFileName(name)) names.push_back(std::move(name));
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int order = ::strcasecmp(a.c_str(), b.c_str());
    return order != 0 ? order < 0 : a < b;
  });
  return names;
}

TemplateResult LoadTemplate(const std::string& folder, std::string_view name, DeviceBlob& blob) {
  Folder opened;
  if (auto why = OpenFor(opened, folder, name); !why.empty()) return Failed("load", name, why);
  const FolderRead file = opened.Read(name, blob.bytes.size());
  if (!file.ok) return Failed("load", name, file.error);
  if (file.bytes.size() != blob.bytes.size())
    return Failed("load", name,
                  "it is " + std::to_string(file.bytes.size()) + " bytes long, not " +
                      std::to_string(blob.bytes.size()));
  std::copy(file.bytes.begin(), file.bytes.end(), blob.bytes.begin());
  return {true, {}};
}

TemplateResult SaveTemplate(const std::string& folder, std::string_view name,
                            const DeviceBlob& blob) {
  Folder opened;
  if (auto why = OpenFor(opened, folder, name); !why.empty()) return Failed("save", name, why);
  ReplacingFile file;
  if (!file.Create(opened, name) || !file.Write(blob.bytes) || !file.Commit())
    return Failed("save", name, file.Error());
  return {true, {}};
}

TemplateResult DeleteTemplate(const std::string& folder, std::string_view name) {
  Folder opened;
  if (auto why = OpenFor(opened, folder, name); !why.empty()) return Failed("delete", name, why);
  std::string why;
  if (!opened.RemoveRegular(name, why)) return Failed("delete", name, why);
  return {true, {}};
}

}  // namespace project
