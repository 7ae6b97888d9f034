// Starting the configuration program from the baggage folder, and noticing its end.
#pragma once

#include <optional>

#include "platform/win32/win_types.h"
#include "vantor/trace_log.h"

// The started process, or nothing (traced) when the folder is unusable or the
// program cannot be started.
std::optional<UINT> StartConfigurationProgram(TraceLog* trace);
bool ConfigurationProgramExited(UINT process);
