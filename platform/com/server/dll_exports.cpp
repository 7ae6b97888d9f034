// The four exports of an in-process server library, over its own ServerModule.
// Compiled into each server library (vespra_add_com_server), never into the runtime.
#include "platform/com/module_loader.h"
#include "platform/com/server_module.h"

ServerModule& ThisServerModule() {
  static ServerModule module;
  return module;
}

#define VESPRA_EXPORT extern "C" __attribute__((visibility("default")))

VESPRA_EXPORT HRESULT DllCanUnloadNow() { return ThisServerModule().CanUnloadNow(); }

VESPRA_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return ThisServerModule().GetClassObject(clsid, iid, object);
}

VESPRA_EXPORT HRESULT DllRegisterServer() {
  return ThisServerModule().RegisterServer(
      ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

VESPRA_EXPORT HRESULT DllUnregisterServer() {
  return ThisServerModule().UnregisterServer(
      ModulePathOf(reinterpret_cast<const void*>(&DllUnregisterServer)));
}
