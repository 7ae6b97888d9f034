// Retraces the registry and module look-ups of a failed plug-in creation to say
// which of them failed.
#include "host/plugin_diagnosis.h"

#include "host/run_context.h"
#include "platform/com/guid.h"
#include "platform/com/module_loader.h"
#include "platform/com/registry.h"

// Retraces the look-ups in order and stops at the first one that fails: reading the registry file,
// ProgID\CLSID, the GUID text, the class's InprocServer32, loading the module and finding
// DllGetClassObject.
std::string DescribeCreateFailure(const std::string& progId, HRESULT hr) {
  const std::string registry = RegistryFilePath().string();
  const std::string head = "cannot create " + progId + " (" + HexResult(hr) + "): ";
  RegistryKey root;
  std::string error;
  if (FAILED(ReadRegistryFile(registry, &root, &error))) return head + "registry " + error;
  const std::optional<std::string> text = root.Value(progId + "\\CLSID");
  if (!text) return head + "the registry " + registry + " has no ProgID " + progId;
  const std::optional<GUID> clsid = ParseGuid(*text);
  if (!clsid) {
    return head + "the ProgID names no class (\"" + *text + "\") in the registry " + registry;
  }
  const std::string name = "class " + FormatGuid(*clsid);
  const std::optional<std::string> module =
      root.Value("CLSID\\" + FormatGuid(*clsid) + "\\InprocServer32");
  if (!module || module->empty()) {
    return head + name + " has no InprocServer32 module in the registry " + registry;
  }
  // The module is loaded only to test it and is released when the function returns.
  const std::unique_ptr<LoadedModule> loaded = LoadedModule::Open(*module, &error);
  if (!loaded) return head + name + " module " + *module + " cannot be loaded: " + error;
  if (!loaded->Symbol("DllGetClassObject")) {
    return head + name + " module " + *module + " has no DllGetClassObject";
  }
  // Every look-up succeeded, so the failure lies in the object's creation itself.
  return head + name + " module " + *module + " did not create the plug-in object";
}
