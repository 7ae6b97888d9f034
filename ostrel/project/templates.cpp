// Reading, writing, listing and deleting template files through the folder layer,
// which never follows a link and replaces files only whole.
#include "ostrel/project/templates.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/win32/folder.h"
#include "platform/win32/replacing_file.h"
#include "platform/win32/trusted_folder.h"

namespace project {

namespace {

// Builds text such as: Cannot load template "a.Tavrintmplt": why.
TemplateResult Failed(const char* action, std::string_view name, const std::string& why) {
  return {false,
          std::string("Cannot ") + action + " template \"" + std::string(name) + "\": " + why};
}

bool IsTemplateFileName(std::string_view name) {
  // The length check rejects a name that is only the suffix, which IsTemplateName alone accepts.
  return Folder::IsPlainName(name) && name.size() > kTemplateSuffix.size() && IsTemplateName(name);
}

// Opens the folder for an operation on `name`; the error text when it cannot be. A
// template that someone else could write is a configuration someone else chose.
std::string OpenFor(Folder& folder, const std::string& path, std::string_view name) {
  // The name is checked first, so the folder is never opened for a bad name.
  if (!IsTemplateFileName(name)) return "not a template file name";
  const TrustedOpen opened = OpenTrustedFolder(path, TrustedOwner::UserOrRoot, folder);
  // A trust problem reported by problem() takes precedence over a plain open error.
  if (const std::string problem = opened.problem(); !problem.empty()) return problem;
  if (!opened.error.empty()) return "the folder " + path + " cannot be opened: " + opened.error;
  return {};
}

std::string FilePath(const std::string& folder, std::string_view name) {
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace

bool IsTemplateName(std::string_view name) {
  // Case-insensitive suffix test, so "a.TAVRINTMPLT" matches. A name equal to the suffix also
  // matches.
  return name.size() >= kTemplateSuffix.size() &&
         ::strncasecmp(name.data() + name.size() - kTemplateSuffix.size(), kTemplateSuffix.data(),
                       kTemplateSuffix.size()) == 0;
}

// "Kitchen" becomes "Kitchen.Tavrintmplt", and "x.tavrintmplt" stays as it is. An empty name
// becomes the bare suffix, which IsTemplateFileName rejects, so the result is nullopt.
std::optional<std::string> TemplateFileName(std::string_view userName) {
  std::string name(userName);
  if (!IsTemplateName(name)) name += kTemplateSuffix;
  if (!IsTemplateFileName(name)) return std::nullopt;
  return name;
}

std::vector<ListedTemplate> ListTemplates(const std::string& folder) {
  Folder opened;
  const TrustedOpen trusted = OpenTrustedFolder(folder, TrustedOwner::UserOrRoot, opened);
  // An untrusted folder's templates are listed as refused: it can still be read.
  if (!trusted.ok() && !opened.Open(folder)) return {};
  // Every file inherits this folder-level refusal text; it is empty when the trusted open
  // succeeded.
  const std::string folderRefused = trusted.reason.empty() ? trusted.error : trusted.problem();
  std::vector<ListedTemplate> listed;
  for (std::string& name : opened.RegularFiles()) {
    if (!IsTemplateFileName(name)) continue;
    std::string refused = folderRefused;
    OpenedFile file;
    std::string why;
    // Each file is judged on its own only when the folder raised nothing.
    if (refused.empty() && opened.OpenRegular(name, file, why))
      refused = OpenedFileProblem(file, FilePath(folder, name), TrustedOwner::UserOrRoot);
    listed.push_back({std::move(name), std::move(refused)});
  }
  // Case-insensitive order, with ties broken bytewise, so "A.x" and "a.x" always sort the same way
  // ("A" first).
  std::sort(listed.begin(), listed.end(), [](const ListedTemplate& a, const ListedTemplate& b) {
    const int order = ::strcasecmp(a.name.c_str(), b.name.c_str());
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return listed;
}

TemplateResult LoadTemplate(const std::string& folder, std::string_view name, DeviceBlob& blob) {
  Folder opened;
  if (auto why = OpenFor(opened, folder, name); !why.empty()) return Failed("load", name, why);
  OpenedFile kept;
  // The opened file is kept in `kept`, so the ownership check below judges the very file that was
  // read.
  const FolderRead file = opened.Read(name, blob.bytes.size(), &kept);
  if (!file.ok) return Failed("load", name, file.error);
  // All checks run before anything is copied.
  if (std::string problem =
          OpenedFileProblem(kept, FilePath(folder, name), TrustedOwner::UserOrRoot);
      !problem.empty())
    return Failed("load", name, problem);
  // Worked case: a 10-byte file for a 12-byte blob is refused here, and `blob` is untouched.
  if (file.bytes.size() != blob.bytes.size())
    return Failed("load", name,
                  "it is " + std::to_string(file.bytes.size()) + " bytes long, not " +
                      std::to_string(blob.bytes.size()));
  // The copy comes last, so any failure above leaves `blob` as it was.
  std::copy(file.bytes.begin(), file.bytes.end(), blob.bytes.begin());
  return {true, {}};
}

TemplateResult SaveTemplate(const std::string& folder, std::string_view name,
                            const DeviceBlob& blob) {
  Folder opened;
  if (auto why = OpenFor(opened, folder, name); !why.empty()) return Failed("save", name, why);
  OpenedFile earlier;
  std::string notThere;
  // A failed OpenRegular means there is no earlier file; that is not an error, and its text in
  // notThere is ignored.
  if (opened.OpenRegular(name, earlier, notThere)) {
    if (std::string problem =
            OpenedFileProblem(earlier, FilePath(folder, name), TrustedOwner::UserOrRoot);
        !problem.empty())
      return Failed("save", name, problem);
  }
  ReplacingFile file;
  // Short-circuits at the first failing step; Error() then describes that step.
  if (!file.Create(opened, name) || !file.Write(blob.bytes) || !file.Commit())
    return Failed("save", name, file.Error());
  return {true, {}};
}

TemplateResult DeleteTemplate(const std::string& folder, std::string_view name) {
  Folder opened;
  if (auto why = OpenFor(opened, folder, name); !why.empty()) return Failed("delete", name, why);
  std::string why;
  // No per-file ownership check here, only the folder's.
  if (!opened.RemoveRegular(name, why)) return Failed("delete", name, why);
  return {true, {}};
}

}  // namespace project
