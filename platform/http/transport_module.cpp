// Loads the network module once from the program's own folder, where the build puts
// it beside the program's other libraries, and keeps it for the rest of the run.
#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/http/http_transport.h"

namespace {

struct Module {
  void* handle = nullptr;
  std::string error;
};

const Module& TransportModule() {
  static const Module module = [] {
    Module loaded;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
      loaded.error = "the program's folder is unknown: " + error.message();
      return loaded;
    }
    const std::string path = program.parent_path() / VESPRA_HTTP_TRANSPORT_MODULE;
    loaded.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded.handle) loaded.error = dlerror();
    return loaded;
  }();
  return module;
}

}  // namespace

std::unique_ptr<HttpTransport> LoadHttpTransport() {
  const Module& module = TransportModule();
  if (!module.handle) throw std::runtime_error("the network module is missing: " + module.error);
  auto* make =
      reinterpret_cast<HttpTransport* (*)()>(dlsym(module.handle, "VespraNewHttpTransport"));
  if (!make) throw std::runtime_error("the network module is not this program's");
  return std::unique_ptr<HttpTransport>(make());
}
