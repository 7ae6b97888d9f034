// The handle table and the calls that work on any handle.
#include "platform/win32/handles.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {

struct HandleTable {
  std::mutex mutex;
  std::unordered_map<std::uintptr_t, std::shared_ptr<HandleObject>> objects;
  std::uintptr_t next = 0x1000;
};

HandleTable& table() {
  static HandleTable instance;
  return instance;
}

std::uintptr_t key(HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

}  // namespace

HANDLE RegisterHandle(std::shared_ptr<HandleObject> object) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  std::uintptr_t value = t.next;
  t.next += 4;
  t.objects.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<HandleObject> LookupHandle(HANDLE handle) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  auto found = t.objects.find(key(handle));
  if (found == t.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return found->second;
}

BOOL ReadFile(HANDLE h, LPVOID buffer, DWORD toRead, DWORD* read, void*) {
  if (read != nullptr) *read = 0;
  auto object = LookupHandle(h);
  if (!object) return FALSE;
  DWORD got = 0;
  BOOL ok = object->read(buffer, toRead, &got);
  if (read != nullptr) *read = got;
  return ok;
}

BOOL WriteFile(HANDLE h, LPCVOID buffer, DWORD toWrite, DWORD* written, void*) {
  if (written != nullptr) *written = 0;
  auto object = LookupHandle(h);
  if (!object) return FALSE;
  DWORD put = 0;
  BOOL ok = object->write(buffer, toWrite, &put);
  if (written != nullptr) *written = put;
  return ok;
}

BOOL CloseHandle(HANDLE h) {
  std::shared_ptr<HandleObject> object;
  {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    auto found = t.objects.find(key(h));
    if (found == t.objects.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    object = std::move(found->second);
    t.objects.erase(found);
  }
  object->shutdown();
  return TRUE;
}
