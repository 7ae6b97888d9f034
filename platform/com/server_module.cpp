// The module's class table, its class factory and its self-registration.
#include "platform/com/server_module.h"

#include <cstdio>

#include "platform/com/com_class.h"
#include "platform/com/registrar.h"

namespace {
// The class object of one table entry. It holds no lock on the module itself; its
// LockServer does.
class ClassFactory final : public ComClass<ClassFactory, IClassFactory> {
 public:
  // Keeps a reference, not a copy, so the module must outlive every factory made from it; the
  // module that ThisServerModule returns is a function-local static.
  ClassFactory(ServerModule& module, CreateObjectFunction create)
      : module_(module), create_(create) {}

  // Hands the module to the entry's create function so the new object can reach it; aggregation
  // checks and the interface query are left to that function.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    return create_(module_, outer, iid, object);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    // Only moves the module's atomic count, which CanUnloadNow answers with S_FALSE while it is
    // above zero, so every LockServer(TRUE) needs a matching LockServer(FALSE).
    lock ? module_.Lock() : module_.Unlock();
    return S_OK;
  }

 private:
  ServerModule& module_;
  CreateObjectFunction create_;
};

// Runs all scripts inside one UpdateRegistryFile call, with %MODULE% replaced by the library's
// path.
HRESULT ApplyScripts(const std::vector<std::string_view>& scripts, RegistrarAction action,
                     const std::string& modulePath) {
  const RegistrarReplacements replacements{{"MODULE", modulePath}};
  std::string error;
  const HRESULT hr = UpdateRegistryFile(
      RegistryFilePath(),
      [&](RegistryKey& root) {
        // The first failing script stops the loop, and its result is returned from the callback,
        // so later scripts are not applied.
        for (std::string_view script : scripts) {
          if (const HRESULT applied =
                  ApplyRegistrarScript(script, replacements, action, root, &error);
              FAILED(applied)) {
            return applied;
          }
        }
        return S_OK;
      },
      &error);
  // A failure, whether from a script or from UpdateRegistryFile itself, is printed with the path
  // and the error text, then reported as SELFREG_E_CLASS; the specific HRESULT is not passed on.
  if (FAILED(hr)) {
    std::fprintf(stderr, "%s: %s\n", modulePath.c_str(), error.c_str());
    return SELFREG_E_CLASS;
  }
  return S_OK;
}
}  // namespace

// Appends without checking for a CLSID that is already present.
bool ServerModule::AddClass(const ServerClass& entry) {
  std::lock_guard lock(mutex_);
  classes_.push_back(entry);
  return true;
}

bool ServerModule::AddRegistrarScript(std::string_view script) {
  std::lock_guard lock(mutex_);
  moduleScripts_.push_back(script);
  return true;
}

HRESULT ServerModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  CreateObjectFunction create = nullptr;
  {
    std::lock_guard lock(mutex_);
    for (const ServerClass& entry : classes_) {
      // There is no break, so when two entries share a CLSID the later one wins.
      if (entry.clsid == clsid) create = entry.create;
    }
  }
  if (!create) return CLASS_E_CLASSNOTAVAILABLE;
  // A fresh factory is made on each call and reaches the caller only through QueryInterface, so an
  // iid the factory does not answer returns that failure with *object left null.
  ComPtr<ClassFactory> factory = ClassFactory::Make(*this, create);
  return factory->QueryInterface(iid, object);
}

// Class scripts come first, in AddClass order with empty ones skipped, then module scripts; the
// views point at the strings given to AddClass and AddRegistrarScript, which must stay alive.
std::vector<std::string_view> ServerModule::Scripts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string_view> scripts;
  for (const ServerClass& entry : classes_) {
    if (!entry.registrarScript.empty()) scripts.push_back(entry.registrarScript);
  }
  scripts.insert(scripts.end(), moduleScripts_.begin(), moduleScripts_.end());
  return scripts;
}

// Registering and unregistering use the same scripts in the same order; only the action differs.
HRESULT ServerModule::RegisterServer(const std::string& modulePath) {
  return ApplyScripts(Scripts(), RegistrarAction::Register, modulePath);
}

HRESULT ServerModule::UnregisterServer(const std::string& modulePath) {
  return ApplyScripts(Scripts(), RegistrarAction::Unregister, modulePath);
}
