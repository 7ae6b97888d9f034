// Backslash paths on a slash system.
#include "platform/win32/paths.h"

// Backslashes become slashes and runs of separators collapse into one. Example: "a\b//c" becomes
// "a/b/c".
std::string NativePath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    char separator = c == '\\' ? '/' : c;
    if (separator == '/' && !out.empty() && out.back() == '/') continue;
    out += separator;
  }
  return out;
}

// An empty side gives the other side normalised; the added slash merges with a trailing one
// through NativePath, so "dir\" and "f" give "dir/f".
std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return NativePath(name);
  if (name.empty()) return NativePath(folder);
  std::string joined(folder);
  joined += '/';
  joined += name;
  return NativePath(joined);
}
