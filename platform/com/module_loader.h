// Loading server libraries: the one place that calls dlopen.
#pragma once

#include <memory>
#include <string>

class LoadedModule {
 public:
  // Loads the library at path (an absolute path); nothing and a reason on failure.
  static std::unique_ptr<LoadedModule> Open(const std::string& path, std::string* error);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  void* Symbol(const char* name) const;
  const std::string& path() const { return path_; }

 private:
  LoadedModule(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  void* handle_;
  std::string path_;
};

// The absolute path of the loaded library (or program) that holds address.
std::string ModulePathOf(const void* address);
