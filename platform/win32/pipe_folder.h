// Where the pipes live: "\\.\pipe\<name>" is the socket <name> in the pipe folder,
// a folder of our own (owner = us, mode 0700) so that no other user can reach it.
#pragma once

#include <optional>
#include <string>

#include "platform/win32/win_types.h"

// The socket path of a Win32 pipe name, or nullopt (with the Win32 error set) when
// the name is not a pipe name or the folder is missing, foreign or open to others.
// With `create` the folder is made (mode 0700) when it does not exist.
std::optional<std::string> PipeSocketPath(LPCSTR pipeName, bool create);

// The pipe folder as the settings give it.
std::string PipeFolder();

// Why a pipe could not be created or opened, for a log: that another run holds it, or
// the pipe folder with what is wrong with it (owner, mode, link), given the Win32 error
// the call left.
std::string DescribePipeFailure(LPCSTR pipeName, DWORD error);
