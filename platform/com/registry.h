// The registry stand-in: HKEY_CLASSES_ROOT kept in a plain text file. Key and value
// names compare without regard to case and keep the spelling they were created with.
//
// File format, one key a block (keys are listed whole, from the root):
//   [HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32]
//   @="/path/libvantor.so"
//   "ThreadingModel"="Apartment"
// In quoted texts a backslash escapes a backslash, a quote or n (a line break).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/hresult.h"

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

struct RegistryKey {
  std::optional<std::string> defaultValue;
  std::map<std::string, std::string, CaseInsensitiveLess> values;
  std::map<std::string, RegistryKey, CaseInsensitiveLess> subkeys;

  // Paths are relative to this key, their parts joined with a backslash.
  const RegistryKey* Find(std::string_view path) const;
  RegistryKey* Find(std::string_view path);
  RegistryKey& Create(std::string_view path);
  bool Delete(std::string_view path);  // the key with everything below it

  // The default value ("" names it) or a named value of the key at path.
  std::optional<std::string> Value(std::string_view path, std::string_view name = "") const;

  bool operator==(const RegistryKey&) const = default;
};

inline constexpr std::string_view kClassesRootName = "HKEY_CLASSES_ROOT";

std::string SerializeRegistry(const RegistryKey& classesRoot);
// A text that does not follow the format gives nothing and a message with its line.
std::optional<RegistryKey> ParseRegistry(std::string_view text, std::string* error);

// $VANTOR_REGISTRY, else $XDG_DATA_HOME/vespra/registry.reg, else
// ~/.local/share/vespra/registry.reg.
std::filesystem::path RegistryFilePath();

// Reads the file; a missing file is an empty registry. REGDB_E_READREGDB for a file
// that cannot be read or parsed, with the reason in error.
HRESULT ReadRegistryFile(const std::filesystem::path& path, RegistryKey* classesRoot,
                         std::string* error);

// Reads, changes and writes the file under an exclusive lock, so that two
// registrations never lose each other's entries. The file is replaced whole
// (temporary file and rename); a change that fails writes nothing.
HRESULT UpdateRegistryFile(const std::filesystem::path& path,
                           const std::function<HRESULT(RegistryKey&)>& change, std::string* error);
