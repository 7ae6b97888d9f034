// dlopen, dlsym and dladdr behind a small class.
#include "platform/com/module_loader.h"

#include <dlfcn.h>

#include <filesystem>

// A relative path is refused before dlopen runs, so the library search path never chooses the
// file; when error is given, it receives the reason.
std::unique_ptr<LoadedModule> LoadedModule::Open(const std::string& path, std::string* error) {
  if (!std::filesystem::path(path).is_absolute()) {
    if (error) *error = "not an absolute path: " + path;
    return nullptr;
  }
  // RTLD_NOW resolves every symbol at load time, so a library with an unresolved symbol fails here
  // and not at its first call.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (error) *error = ::dlerror();
    return nullptr;
  }
  return std::unique_ptr<LoadedModule>(new LoadedModule(handle, path));
}

// Closing the handle can unload the library, so pointers returned by Symbol must not outlive this
// object.
LoadedModule::~LoadedModule() { ::dlclose(handle_); }

void* LoadedModule::Symbol(const char* name) const { return ::dlsym(handle_, name); }

std::string ModulePathOf(const void* address) {
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || !info.dli_fname) return {};
  std::error_code ignored;
  // canonical resolves links; if it fails, the name reported by dladdr is returned as is, and an
  // address outside any loaded object gives an empty string.
  const std::filesystem::path canonical = std::filesystem::canonical(info.dli_fname, ignored);
  return canonical.empty() ? std::string(info.dli_fname) : canonical.string();
}
