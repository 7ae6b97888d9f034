// Other processes as tests see them through /proc: the program a process started,
// and whether a process still runs.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

// A child of `parent` that runs `program` (after its exec), if there is one.
std::optional<pid_t> ChildRunning(pid_t parent, const std::filesystem::path& program);

// Whether the process runs any program (a zombie runs nothing).
bool ProcessRuns(pid_t process);
