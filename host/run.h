// The commands of ets3host: registering a plug-in module and running it on a device.
#pragma once

#include "host/command_line.h"

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitProject = 2;
inline constexpr int kExitPlugin = 3;
inline constexpr int kExitHung = 4;

int RegisterModule(const HostOptions& options);
int RunPlugin(const HostOptions& options);
