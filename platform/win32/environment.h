// Reading the process environment the Win32 way.
#pragma once

#include "platform/win32/win_types.h"

// Copies the variable's value and a NUL into buffer when it fits (size counts the
// NUL) and returns the value's length. When it does not fit, the buffer is left
// alone and the size it needs, NUL included, is returned. 0 with
// ERROR_ENVVAR_NOT_FOUND when the variable is not set.
DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size);
