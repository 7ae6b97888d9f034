// Kernel-object handles: one table maps each HANDLE value to the object behind it, so
// that a stale or forged handle fails with ERROR_INVALID_HANDLE instead of touching
// freed memory. ReadFile, WriteFile and CloseHandle dispatch through it.
#pragma once

#include <memory>

#include "platform/win32/system.h"

class HandleObject {
 public:
  virtual ~HandleObject() = default;
  virtual BOOL read(LPVOID buffer, DWORD toRead, DWORD* read) = 0;
  virtual BOOL write(LPCVOID buffer, DWORD toWrite, DWORD* written) = 0;
  // Wakes any call of another thread that is blocked on the object; the object is
  // destroyed when the last such call has returned.
  virtual void shutdown() {}
};

// Registers an object and returns its new handle (values are never reused).
HANDLE RegisterHandle(std::shared_ptr<HandleObject> object);

// The object of a handle, or nullptr (with ERROR_INVALID_HANDLE set) when there is none.
std::shared_ptr<HandleObject> LookupHandle(HANDLE handle);

// The object of a handle when it is of type T; nullptr with ERROR_INVALID_HANDLE otherwise.
template <typename T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
  auto object = std::dynamic_pointer_cast<T>(LookupHandle(handle));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

BOOL ReadFile(HANDLE h, LPVOID buffer, DWORD toRead, DWORD* read, void* overlapped);
BOOL WriteFile(HANDLE h, LPCVOID buffer, DWORD toWrite, DWORD* written, void* overlapped);
BOOL CloseHandle(HANDLE h);
