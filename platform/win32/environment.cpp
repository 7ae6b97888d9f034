// GetEnvironmentVariableA over getenv.
#include "platform/win32/environment.h"

#include <cstdlib>
#include <cstring>

#include "platform/win32/system.h"

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  const char* value = name != nullptr ? std::getenv(name) : nullptr;
  if (value == nullptr) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  std::size_t length = std::strlen(value);
  // Example: for the value "abc", size 3 does not fit (3 >= 3), so 4 is returned and buffer is
  // untouched; size 4 copies "abc" and its NUL and returns 3. A null buffer only asks for the
  // size.
  if (buffer == nullptr || length >= size) return static_cast<DWORD>(length + 1);
  std::memcpy(buffer, value, length + 1);
  return static_cast<DWORD>(length);
}
