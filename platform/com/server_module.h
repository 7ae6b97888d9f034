// An in-process COM server's module: its table of creatable classes, its lock count
// and its self-registration. Each server library has one (ThisServerModule), whose
// four exports DllCanUnloadNow, DllGetClassObject, DllRegisterServer and
// DllUnregisterServer come from platform/com/server/dll_exports.cpp, added to the
// library by vespra_add_com_server (cmake/ComServer.cmake).
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/unknown.h"

class ServerModule;

using CreateObjectFunction = HRESULT (*)(ServerModule& module, IUnknown* outer, REFIID iid,
                                         void** object);

struct ServerClass {
  CLSID clsid;
  CreateObjectFunction create;  // e.g. &MyClass::CreateInstance of a ComClass
  // Registrar script applied under HKEY_CLASSES_ROOT; %MODULE% is the library's path.
  std::string_view registrarScript;
};

class ServerModule {
 public:
  // Adds a creatable class; returns true so that it can initialise a static.
  bool AddClass(const ServerClass& entry);
  // Entries of the module that belong to no class (its type library).
  bool AddRegistrarScript(std::string_view script);

  void Lock() { ++locks_; }
  void Unlock() { --locks_; }
  LONG LockCount() const { return locks_; }

  // The four exports' work.
  HRESULT CanUnloadNow() const { return locks_ == 0 ? S_OK : S_FALSE; }
  HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object);
  HRESULT RegisterServer(const std::string& modulePath);
  HRESULT UnregisterServer(const std::string& modulePath);

 private:
  std::vector<std::string_view> Scripts() const;

  mutable std::mutex mutex_;
  std::vector<ServerClass> classes_;
  std::vector<std::string_view> moduleScripts_;
  std::atomic<LONG> locks_{0};
};

// The module of the server library being built; defined once per library by
// dll_exports.cpp.
ServerModule& ThisServerModule();
