// The process's table of registered class objects and of loaded server libraries.
#include "platform/com/class_objects.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/com/module_loader.h"
#include "platform/com/registry.h"

namespace {
using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadNowFunction = HRESULT (*)();
using RegistrationFunction = HRESULT (*)();

// One CoRegisterClassObject entry; it holds the reference taken there until CoRevokeClassObject
// releases it.
struct RegisteredClass {
  CLSID clsid;
  IUnknown* classObject;
  DWORD cookie;
};

struct ClassTables {
  // Recursive, so code called while it is held, such as a library's DllGetClassObject, can enter
  // these functions again on the same thread.
  std::recursive_mutex mutex;
  std::vector<RegisteredClass> registered;
  // Cookies start at 1 and only grow, so 0 never names a registration.
  DWORD nextCookie = 1;
  std::vector<std::unique_ptr<LoadedModule>> libraries;
  int initializations = 0;
};

ClassTables& Tables() {
  // Built on first use and shared by every function below.
  static ClassTables tables;
  return tables;
}

// The library already loaded from path, or a new load of it.
LoadedModule* LibraryAt(const std::string& path, std::string* error) {
  // Called only under the table mutex, so the search and the insert are one step; paths are
  // compared as written, so two spellings of one file load it twice.
  ClassTables& tables = Tables();
  for (const auto& library : tables.libraries) {
    if (library->path() == path) return library.get();
  }
  std::unique_ptr<LoadedModule> loaded = LoadedModule::Open(path, error);
  if (!loaded) return nullptr;
  tables.libraries.push_back(std::move(loaded));
  return tables.libraries.back().get();
}

HRESULT ReadRegistry(RegistryKey* root) {
  std::string ignored;
  // The reader's error text is dropped; callers see only the HRESULT.
  return ReadRegistryFile(RegistryFilePath(), root, &ignored);
}
}  // namespace

HRESULT CoInitialize(void*) {
  std::lock_guard lock(Tables().mutex);
  // The first call gives S_OK, later ones S_FALSE, as a count of initializations.
  return Tables().initializations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  std::lock_guard lock(Tables().mutex);
  // Calls past zero are ignored, so the count never goes negative.
  if (Tables().initializations > 0) --Tables().initializations;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD, DWORD, DWORD* cookie) {
  if (!classObject || !cookie) return E_INVALIDARG;
  std::lock_guard lock(Tables().mutex);
  // The table's own reference, given back when the cookie is revoked.
  classObject->AddRef();
  *cookie = Tables().nextCookie++;
  Tables().registered.push_back({clsid, classObject, *cookie});
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  IUnknown* revoked = nullptr;
  {
    // The lock ends before Release, so the object's teardown runs outside the table lock.
    std::lock_guard lock(Tables().mutex);
    auto& registered = Tables().registered;
    const auto found = std::find_if(registered.begin(), registered.end(),
                                    [&](const RegisteredClass& c) { return c.cookie == cookie; });
    if (found == registered.end()) return E_INVALIDARG;
    revoked = found->classObject;
    registered.erase(found);
  }
  revoked->Release();
  return S_OK;
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  std::lock_guard lock(Tables().mutex);
  // Registered class objects come before the registry; with one CLSID registered twice, the
  // earliest entry answers.
  for (const RegisteredClass& registered : Tables().registered) {
    if (registered.clsid == clsid) return registered.classObject->QueryInterface(iid, object);
  }
  // Only in-process servers are loaded from the registry; other contexts fail unless registered.
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  RegistryKey root;
  if (const HRESULT hr = ReadRegistry(&root); FAILED(hr)) return hr;
  const std::optional<std::string> path =
      root.Value("CLSID\\" + FormatGuid(clsid) + "\\InprocServer32");
  if (!path || path->empty()) return REGDB_E_CLASSNOTREG;
  std::string ignored;
  // The library stays in the table after this call, whether or not the class is found in it.
  LoadedModule* library = LibraryAt(*path, &ignored);
  if (!library) return CO_E_DLLNOTFOUND;
  auto getClassObject =
      reinterpret_cast<GetClassObjectFunction>(library->Symbol("DllGetClassObject"));
  if (!getClassObject) return CO_E_ERRORINDLL;
  // The library's DllGetClassObject runs with the mutex still held.
  return getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                         void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  IClassFactory* factory = nullptr;
  const HRESULT hr = CoGetClassObject(clsid, context, nullptr, IClassFactory::kIid,
                                      reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  const HRESULT created = factory->CreateInstance(outer, iid, object);
  // The factory's reference is released whether creation succeeded or not.
  factory->Release();
  return created;
}

void CoFreeUnusedLibraries() {
  std::lock_guard lock(Tables().mutex);
  // Erasing the entry destroys the LoadedModule; a library without DllCanUnloadNow stays loaded.
  std::erase_if(Tables().libraries, [](const std::unique_ptr<LoadedModule>& library) {
    auto canUnloadNow = reinterpret_cast<CanUnloadNowFunction>(library->Symbol("DllCanUnloadNow"));
    return canUnloadNow && canUnloadNow() == S_OK;
  });
}

HRESULT CLSIDFromProgID(const char* progId, CLSID* clsid) {
  if (!progId || !clsid) return E_INVALIDARG;
  RegistryKey root;
  if (const HRESULT hr = ReadRegistry(&root); FAILED(hr)) return hr;
  const std::string name(progId);
  // A backslash would let the name reach another key path, so it is refused.
  if (name.empty() || name.find('\\') != std::string::npos) return CO_E_CLASSSTRING;
  const std::optional<std::string> text = root.Value(name + "\\CLSID");
  const std::optional<GUID> parsed = text ? ParseGuid(*text) : std::nullopt;
  if (!parsed) return CO_E_CLASSSTRING;
  *clsid = *parsed;
  return S_OK;
}

HRESULT CallServerRegistration(const std::string& path, bool registerServer, std::string* error) {
  // A load of its own, not put in the tables, released when this function returns.
  std::unique_ptr<LoadedModule> library = LoadedModule::Open(path, error);
  if (!library) return CO_E_DLLNOTFOUND;
  const char* name = registerServer ? "DllRegisterServer" : "DllUnregisterServer";
  auto entry = reinterpret_cast<RegistrationFunction>(library->Symbol(name));
  if (!entry) {
    if (error) *error = path + " does not export " + name;
    return CO_E_ERRORINDLL;
  }
  return entry();
}
