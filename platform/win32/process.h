// Starting programs. WinExec runs one program file with no shell and no argument
// splitting: the command line is the path, and the program gets it as its only argv.
#pragma once

#include "platform/win32/folder.h"
#include "platform/win32/show_commands.h"
#include "platform/win32/win_types.h"

inline constexpr UINT ERROR_BAD_FORMAT = 11;

// Every started program finds its starter's pid here, for EndWithStarter.
inline constexpr char kStarterVariable[] = "VANTOR_STARTER_PID";

// Starts the program at `path`. Above 31 on success: a number that names the started
// process to ProcessHasExited. Otherwise a Win32 error: ERROR_FILE_NOT_FOUND,
// ERROR_ACCESS_DENIED, ERROR_BAD_FORMAT, or 0 when the system could not start it.
// The show command is accepted and ignored (the program decides its own window).
UINT WinExec(LPCSTR path, UINT showCommand);

// Starts the program held open in `file`, so the bytes that were checked are the
// bytes that run; `name` is the program's argv[0]. Returns as WinExec does. What the
// program starts does not inherit `file`, unless it is a script, whose interpreter
// reads it through that descriptor.
UINT WinExecOpened(const OpenedFile& file, LPCSTR name);

// Whether the file is a script: a program that names its interpreter in its first line.
bool IsScript(const OpenedFile& file);

// Gives this process the last part of `path` (its argv[0]) as the name that ps, top and
// pgrep show: a program started from a descriptor is named after the descriptor's number.
void TakeProgramName(const char* path);

// True once the process that WinExec started has ended (also true for a number that
// WinExec never returned, which names no running process).
bool ProcessHasExited(UINT process);

// Ends a process that WinExec started: it gets `graceMs` to end by itself, then it is
// asked to terminate, and killed when it has not within a second.
void EndProcess(UINT process, unsigned graceMs);

// Asks the process to terminate when this one ends, through exit or quick_exit, should
// nothing have ended it before: a program that only serves this one must not outlive it.
void EndWithThisProcess(UINT process);
