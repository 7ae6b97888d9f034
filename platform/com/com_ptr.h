// ComPtr: holds one reference to a COM interface and releases it when it goes.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/com/unknown.h"

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a reference of its own; the caller keeps its own.
  ComPtr(T* pointer) : pointer_(pointer) {
    if (pointer_) pointer_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.pointer_) {}
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  // From a pointer to an implementing class or a derived interface.
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) ComPtr(ComPtr<U>&& other)
  noexcept : pointer_(other.detach()) {}
  ~ComPtr() { reset(); }

  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }

  // Takes over a reference the caller already owns (a fresh object, an out value).
  static ComPtr Adopt(T* pointer) {
    ComPtr held;
    held.pointer_ = pointer;
    return held;
  }

  T* get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // For an out parameter: drops the current reference and lends the slot.
  T** put() {
    reset();
    return &pointer_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  // Hands the reference to the caller.
  T* detach() { return std::exchange(pointer_, nullptr); }

  void reset() {
    if (T* old = std::exchange(pointer_, nullptr)) old->Release();
  }

  // Asks the object for another of its interfaces.
  template <class U>
  HRESULT As(ComPtr<U>* other) const {
    if (!pointer_) return E_POINTER;
    return pointer_->QueryInterface(U::kIid, other->putVoid());
  }

 private:
  T* pointer_ = nullptr;
};
