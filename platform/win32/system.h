// The calling thread's last error code, its Win32 values, Sleep, and what runs when
// the process ends.
#pragma once

#include <chrono>

#include "platform/win32/win_types.h"

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_BROKEN_PIPE = 109;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_INVALID_NAME = 123;
inline constexpr DWORD ERROR_ENVVAR_NOT_FOUND = 203;
inline constexpr DWORD ERROR_PIPE_BUSY = 231;
inline constexpr DWORD ERROR_NO_DATA = 232;
inline constexpr DWORD ERROR_PIPE_NOT_CONNECTED = 233;
inline constexpr DWORD ERROR_PIPE_CONNECTED = 535;
inline constexpr DWORD ERROR_PIPE_LISTENING = 536;

DWORD GetLastError();
void SetLastError(DWORD error);

void Sleep(DWORD milliseconds);
// The time this process has spent in Sleep, so that measurements can tell the
// fixed pauses from the work.
std::chrono::nanoseconds SleptTime();

// Runs `handler` when the process ends through exit or quick_exit (a watchdog's).
// What it uses must have been built before, so that it is destroyed after.
void RunAtProcessEnd(void (*handler)());
