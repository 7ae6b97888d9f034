// The command line of ets3host.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/run_context.h"

// The command chosen by the first argument.
enum class HostCommand { Register, Unregister, Run };

// What ParseCommandLine returns. Fields keep these defaults unless a switch replaces them.
struct HostOptions {
  // ParseCommandLine always overwrites this from the first argument.
  HostCommand command = HostCommand::Run;
  std::string target;  // the module, or the project folder
  // Empty until --device is given; a run without it is rejected.
  std::string device;
  // Replaced by --progid.
  std::string progId = "Vantor.MyDeviceUi";
  // Replaced by --timeout-seconds, which accepts 1..86400.
  unsigned timeoutSeconds = 600;
  // Set by the failure switches and by --cancel-after-ms, --close-after-ms and --ext-read-type.
  Failures failures;
};

// Lists the same commands and switches that ParseCommandLine accepts.
inline constexpr const char* kUsage =
    "usage: ets3host register <module>\n"
    "       ets3host unregister <module>\n"
    "       ets3host run <project folder> --device <id> [--progid <ProgID>]\n"
    "                [--timeout-seconds <n>] [--cancel-after-ms <n>] [--close-after-ms <n>]\n"
    "                [--fail-ext-read] [--ext-read-null] [--ext-read-type <vt>]\n"
    "                [--fail-ext-write] [--no-ext-data] [--fail-listb-name]\n"
    "                [--null-listb-name] [--fail-associations] [--fail-group-addresses]\n"
    "                [--fail-getappproc] [--no-getappproc] [--fail-connection-open]\n"
    "                [--trace-disabled]\n";

// The options, or nothing and a message naming what is wrong.
std::optional<HostOptions> ParseCommandLine(const std::vector<std::string>& arguments,
                                            std::string* error);
