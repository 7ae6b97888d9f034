// The registry file: its text form, its place and its locked update.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/com/registry.h"

namespace {
// SerializeRegistry writes this as the first line, and ParseRegistry skips it only on line one.
constexpr std::string_view kHeader = "Vespra Registry 1";

// Escapes backslash, quote and line break, so each quoted text fits on one line and Unquote reads
// back the same text.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + '"';
}

// Each key gets a block with its full path, preceded by an empty line; its subkeys follow it depth
// first, in the maps' case-insensitive order.
void SerializeKey(const RegistryKey& key, const std::string& path, std::string& out) {
  out += "\n[" + path + "]\n";
  if (key.defaultValue) out += "@=" + Quote(*key.defaultValue) + "\n";
  for (const auto& [name, value] : key.values) out += Quote(name) + "=" + Quote(value) + "\n";
  for (const auto& [name, subkey] : key.subkeys) SerializeKey(subkey, path + "\\" + name, out);
}

// Reads a quoted text at the start of line, advancing it past the closing quote.
std::optional<std::string> Unquote(std::string_view& line) {
  // Fails on a missing opening or closing quote, on a backslash at the end of the line, and on any
  // escape other than \\, \" or \n.
  if (line.empty() || line[0] != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '"') {
      line.remove_prefix(i + 1);
      return out;
    }
    if (line[i] == '\\') {
      if (++i == line.size()) return std::nullopt;
      if (line[i] == 'n') {
        out += '\n';
      } else if (line[i] == '\\' || line[i] == '"') {
        out += line[i];
      } else {
        return std::nullopt;
      }
    } else {
      out += line[i];
    }
  }
  return std::nullopt;
}

bool SetError(std::string* error, int line, std::string_view what) {
  if (error) *error = "line " + std::to_string(line) + ": " + std::string(what);
  return false;
}

bool ParseValueLine(std::string_view line, RegistryKey& key, int number, std::string* error) {
  std::optional<std::string> name;
  // Removing only the @ leaves line at the = that the shared check below expects.
  if (line.starts_with("@=")) {
    line.remove_prefix(1);
    name = "";
  } else if (!(name = Unquote(line)) || name->empty()) {
    return SetError(error, number, "expected @= or a quoted value name");
  }
  if (line.empty() || line[0] != '=') return SetError(error, number, "expected =");
  line.remove_prefix(1);
  std::optional<std::string> value = Unquote(line);
  // Anything after the closing quote of the value, even a space, fails the line.
  if (!value || !line.empty()) return SetError(error, number, "expected one quoted value");
  if (name->empty()) {
    key.defaultValue = std::move(*value);
  } else {
    key.values[*name] = std::move(*value);
  }
  return true;
}

// Reads errno when it is called, so it must come right after the call that failed.
std::string Errno(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

class FileLock {
 public:
  // The lock is taken on a separate file, which stays in place while the registry file is replaced
  // by rename, and flock waits until no other holder remains. If open or flock fails, fd_ is -1
  // and locked() is false.
  explicit FileLock(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  // Closing the descriptor also releases the lock.
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool locked() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string* error) {
  // The temporary file sits beside the target, so rename replaces the target within one directory
  // in a single step; the process id keeps its name apart from another process's temporary file.
  const std::filesystem::path temporary = path.string() + ".tmp." + std::to_string(::getpid());
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (error) *error = Errno("cannot create", temporary);
    return false;
  }
  std::size_t written = 0;
  // write may write less than asked, so the loop carries on from where it stopped; it gives up on
  // an error or a zero count, and the size check below catches that.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // fsync runs before rename so the new contents are on storage before the name points at them.
  const bool ok = written == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  // On any failure the temporary file is removed and the target is left as it was.
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    if (error) *error = Errno("cannot write", path);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}
}  // namespace

std::string SerializeRegistry(const RegistryKey& classesRoot) {
  std::string out(kHeader);
  out += '\n';
  SerializeKey(classesRoot, std::string(kClassesRootName), out);
  return out;
}

std::optional<RegistryKey> ParseRegistry(std::string_view text, std::string* error) {
  RegistryKey root;
  RegistryKey* current = nullptr;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Lines ending in \r\n are read the same as lines ending in \n.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 && line == kHeader) continue;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      if (line.back() != ']') return SetError(error, number, "key line without ]"), std::nullopt;
      std::string_view path = std::string_view(line).substr(1, line.size() - 2);
      if (!path.starts_with(kClassesRootName)) {
        return SetError(error, number, "key outside HKEY_CLASSES_ROOT"), std::nullopt;
      }
      path.remove_prefix(kClassesRootName.size());
      // Only nothing, or a backslash followed by non-empty parts, may follow the root name; this
      // rejects "HKEY_CLASSES_ROOTX", a trailing backslash and two backslashes in a row.
      if (!path.empty() && (path[0] != '\\' || path.size() == 1 || path.ends_with('\\') ||
                            path.find("\\\\") != std::string_view::npos)) {
        return SetError(error, number, "malformed key path"), std::nullopt;
      }
      // [HKEY_CLASSES_ROOT] makes the root current, and [HKEY_CLASSES_ROOT\CLSID\{x}] creates
      // CLSID and {x} as needed and makes {x} current; a path that appears twice reuses its key,
      // so later values replace earlier ones.
      current = &root.Create(path.empty() ? path : path.substr(1));
      continue;
    }
    // Value lines belong to the last key line, so one that comes before any key line is an error.
    if (!current) return SetError(error, number, "value before any key"), std::nullopt;
    if (!ParseValueLine(line, *current, number, error)) return std::nullopt;
  }
  return root;
}

std::filesystem::path RegistryFilePath() {
  // An empty variable counts as unset; XDG_DATA_HOME is used only when it is an absolute path, and
  // without HOME the path falls under /tmp.
  if (const char* path = std::getenv("VANTOR_REGISTRY"); path && *path) return path;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
    return std::filesystem::path(data) / "vespra" / "registry.reg";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share" / "vespra" /
         "registry.reg";
}

HRESULT ReadRegistryFile(const std::filesystem::path& path, RegistryKey* classesRoot,
                         std::string* error) {
  std::ifstream file(path, std::ios::binary);
  // A file that does not exist gives an empty registry, so a first registration starts from
  // nothing; a file that exists but cannot be opened is an error.
  if (!file) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
      *classesRoot = RegistryKey{};
      return S_OK;
    }
    if (error) *error = Errno("cannot read", path);
    return REGDB_E_READREGDB;
  }
  std::ostringstream text;
  // The whole file is read and then parsed in one pass; on a parse error classesRoot is left
  // untouched.
  text << file.rdbuf();
  std::string reason;
  std::optional<RegistryKey> parsed = ParseRegistry(text.str(), &reason);
  if (!parsed) {
    if (error) *error = path.string() + ", " + reason;
    return REGDB_E_READREGDB;
  }
  *classesRoot = std::move(*parsed);
  return S_OK;
}

HRESULT UpdateRegistryFile(const std::filesystem::path& path,
                           const std::function<HRESULT(RegistryKey&)>& change, std::string* error) {
  std::error_code ignored;
  // The directory is created so the lock file and the temporary file can be made in it; if
  // creating it fails, that shows up when the lock file cannot be opened.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  FileLock lock(path.string() + ".lock");
  if (!lock.locked()) {
    if (error) *error = Errno("cannot lock", path);
    return REGDB_E_WRITEREGDB;
  }
  RegistryKey root;
  // The lock is held across the read, the change and the write, so no other update can run in
  // between; it is released when lock goes out of scope after the rename.
  if (const HRESULT hr = ReadRegistryFile(path, &root, error); FAILED(hr)) return hr;
  // A failing change returns its code before anything is written.
  if (const HRESULT hr = change(root); FAILED(hr)) return hr;
  return WriteWhole(path, SerializeRegistry(root), error) ? S_OK : REGDB_E_WRITEREGDB;
}
