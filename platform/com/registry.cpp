// The registry tree and its key paths.
#include "platform/com/registry.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {
// Splits off the part before the first backslash: "CLSID\{x}\InprocServer32" gives "CLSID" with
// rest "{x}\InprocServer32", and a path with no backslash is returned whole with an empty rest.
std::string_view FirstPart(std::string_view path, std::string_view* rest) {
  const std::size_t slash = path.find('\\');
  *rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  return path.substr(0, slash);
}
}  // namespace

// Compares byte by byte after tolower on the unsigned value, and a prefix sorts before the longer
// name; is_transparent lets the maps look up a string_view without building a string.
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

// Descends one part at a time; any missing part gives null, and an empty path gives this key.
const RegistryKey* RegistryKey::Find(std::string_view path) const {
  if (path.empty()) return this;
  std::string_view rest;
  const auto found = subkeys.find(FirstPart(path, &rest));
  return found == subkeys.end() ? nullptr : found->second.Find(rest);
}

RegistryKey* RegistryKey::Find(std::string_view path) {
  return const_cast<RegistryKey*>(std::as_const(*this).Find(path));
}

// Missing parts are created on the way down and existing ones are reused, so creating a path that
// already exists changes nothing.
RegistryKey& RegistryKey::Create(std::string_view path) {
  if (path.empty()) return *this;
  std::string_view rest;
  const std::string_view name = FirstPart(path, &rest);
  auto found = subkeys.find(name);
  if (found == subkeys.end()) found = subkeys.emplace(std::string(name), RegistryKey{}).first;
  return found->second.Create(rest);
}

// Only the last part is erased from its parent; the result is false when any part along the path
// is missing.
bool RegistryKey::Delete(std::string_view path) {
  std::string_view rest;
  const auto found = subkeys.find(FirstPart(path, &rest));
  if (found == subkeys.end()) return false;
  if (!rest.empty()) return found->second.Delete(rest);
  subkeys.erase(found);
  return true;
}

std::optional<std::string> RegistryKey::Value(std::string_view path, std::string_view name) const {
  const RegistryKey* key = Find(path);
  if (!key) return std::nullopt;
  if (name.empty()) return key->defaultValue;
  const auto found = key->values.find(name);
  if (found == key->values.end()) return std::nullopt;
  return found->second;
}
