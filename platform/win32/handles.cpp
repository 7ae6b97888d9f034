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

namespace {

// The object of a handle, taken out of the table when `remove`; nullptr (with
// ERROR_INVALID_HANDLE) when the handle names nothing.
std::shared_ptr<HandleObject> findHandle(HANDLE handle, bool remove) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  auto found = t.objects.find(key(handle));
  if (found == t.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::shared_ptr<HandleObject> object = found->second;
  if (remove) t.objects.erase(found);
  return object;
}

}  // namespace

std::shared_ptr<HandleObject> LookupHandle(HANDLE handle) { return findHandle(handle, false); }

namespace {

// Runs one transfer on the handle's object; the count is 0 unless the object moved bytes.
template <typename Transfer>
BOOL transfer(HANDLE h, DWORD* count, Transfer run) {
  if (count != nullptr) *count = 0;
  auto object = LookupHandle(h);
  if (!object) return FALSE;
  DWORD moved = 0;
  BOOL ok = run(*object, &moved);
  if (count != nullptr) *count = moved;
  return ok;
}

}  // namespace

BOOL ReadFile(HANDLE h, LPVOID buffer, DWORD toRead, DWORD* read, void*) {
  return transfer(h, read, [&](HandleObject& object, DWORD* moved) {
    return object.read(buffer, toRead, moved);
  });
}

BOOL WriteFile(HANDLE h, LPCVOID buffer, DWORD toWrite, DWORD* written, void*) {
  return transfer(h, written, [&](HandleObject& object, DWORD* moved) {
    return object.write(buffer, toWrite, moved);
  });
}

BOOL CloseHandle(HANDLE h) {
  auto object = findHandle(h, true);
  if (!object) return FALSE;
  object->shutdown();
  return TRUE;
}
