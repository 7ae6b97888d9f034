// ComClass: the reference counting and QueryInterface of a COM class, written once.
//
//   class Widget final : public ComClass<Widget, IFirst, ISecond> { ... };
//
// The object answers IUnknown and each listed interface (IUnknown is its inner
// unknown). Created by a class factory it may be aggregated: the outer object then
// controls its identity and life, and the inner unknown is handed to the outer.
// A class must be final: it is deleted as itself, without a virtual destructor.
// A class may define `bool Offers(REFIID) const` to withhold a listed interface.
#pragma once

#include <atomic>
#include <new>
#include <tuple>
#include <utility>

#include "platform/com/com_ptr.h"
#include "platform/com/server_module.h"

template <class Derived, class... Interfaces>
class ComClass : public Interfaces... {
  static_assert(sizeof...(Interfaces) > 0, "a COM class implements at least one interface");

 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) final {
    return controlling_->QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() final { return controlling_->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() final { return controlling_->Release(); }

  // The creation function of a class table entry (see ServerModule::AddClass): a
  // new default-constructed object, alone or aggregated by outer, which must then
  // ask for IUnknown. Each live object holds one lock on the module.
  static HRESULT CreateInstance(ServerModule& module, IUnknown* outer, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer && !(iid == IUnknown::kIid)) return CLASS_E_NOAGGREGATION;
    Derived* instance = new (std::nothrow) Derived();
    if (!instance) return E_OUTOFMEMORY;
    instance->inner_.module = &module;
    module.Lock();
    if (outer) instance->controlling_ = outer;
    instance->inner_.AddRef();
    const HRESULT hr = instance->inner_.QueryInterface(iid, object);
    instance->inner_.Release();
    return hr;
  }

  // A new object that is not aggregated, held by the returned pointer.
  template <class... Args>
  static ComPtr<Derived> Make(Args&&... args) {
    Derived* instance = new Derived(std::forward<Args>(args)...);
    instance->inner_.AddRef();
    return ComPtr<Derived>::Adopt(instance);
  }

 protected:
  ComClass() = default;
  ~ComClass() = default;
  ComClass(const ComClass&) = delete;
  ComClass& operator=(const ComClass&) = delete;

  // The unknown that controls this object: the outer one when aggregated.
  IUnknown* ControllingUnknown() const { return controlling_; }

 private:
  using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

  // Hands out the interface I of the object when iid names it.
  template <class I>
  static bool Answer(REFIID iid, Derived* derived, void** object) {
    if (!(iid == I::kIid)) return false;
    *object = static_cast<I*>(derived);
    return true;
  }

  // The object's own IUnknown; it alone counts references and answers identity.
  struct Inner final : IUnknown {
    explicit Inner(ComClass* owner) : owner(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      if (!object) return E_POINTER;
      *object = nullptr;
      auto* derived = static_cast<Derived*>(owner);
      if constexpr (requires(const Derived& d) { d.Offers(iid); }) {
        if (!(iid == IUnknown::kIid) && !derived->Offers(iid)) return E_NOINTERFACE;
      }
      if (iid == IUnknown::kIid) {
        *object = static_cast<IUnknown*>(this);
      } else if (!(Answer<Interfaces>(iid, derived, object) || ...)) {
        return E_NOINTERFACE;
      }
      static_cast<IUnknown*>(*object)->AddRef();
      return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
    ULONG STDMETHODCALLTYPE Release() override {
      const ULONG left = --count;
      if (left == 0) {
        ServerModule* lockedModule = module;
        delete static_cast<Derived*>(owner);
        if (lockedModule) lockedModule->Unlock();
      }
      return left;
    }

    ComClass* owner;
    ServerModule* module = nullptr;
    std::atomic<ULONG> count{0};
  };

  Inner inner_{this};
  IUnknown* controlling_ = &inner_;
};
