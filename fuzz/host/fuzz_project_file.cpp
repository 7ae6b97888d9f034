// Feeds arbitrary bytes to the project-file reader: it must refuse what is malformed
// with a ProjectError and never crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "host/folder_file.h"
#include "host/project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // No side files exist in this folder, so projects naming one are refused.
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "fuzz_host_empty";
  static const bool made = std::filesystem::create_directories(path) || true;
  (void)made;
  static const OpenFolder folder(path);
  try {
    ParseProject(std::string(reinterpret_cast<const char*>(data), size), folder);
  } catch (const ProjectError&) {
  }
  return 0;
}
