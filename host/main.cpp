// ets3host: a stand-in for the engineering tool that registers a device plug-in and
// runs it on a device of a project folder, headless.
#include <cstdio>
#include <string>
#include <vector>

#include "host/run.h"

int main(int argc, char** argv) {
  std::string error;
  const std::optional<HostOptions> options =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::fprintf(stderr, "ets3host: %s\n%s", error.c_str(), kUsage);
    return kExitUsage;
  }
  return options->command == HostCommand::Run ? RunPlugin(*options) : RegisterModule(*options);
}
