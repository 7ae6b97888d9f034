// Starting the configuration program from the baggage folder, and noticing its end.
#pragma once

#include <optional>

#include "platform/win32/win_types.h"
#include "vantor/trace_log.h"

// What a start gave: the process, or nothing (traced) when the folder is unusable, the
// folder or the program may have been chosen by someone else (`untrusted`), or the
// program cannot be started.
struct ProgramStart {
  std::optional<UINT> process;
  bool untrusted = false;
};

ProgramStart StartConfigurationProgram(TraceLog* trace);
bool ConfigurationProgramExited(UINT process);
