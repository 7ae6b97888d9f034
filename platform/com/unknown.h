// IUnknown and IClassFactory: the two interfaces every COM object and every class
// object starts from. Interface classes declare their methods in table order and
// have no virtual destructor, which would add entries to the table.
#pragma once

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

// One calling convention on this platform; the marker keeps declarations readable.
#define STDMETHODCALLTYPE

struct IUnknown {
  static constexpr IID kIid = GuidLiteral("{00000000-0000-0000-C000-000000000046}");

  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) = 0;  // 0
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;                                     // 1
  virtual ULONG STDMETHODCALLTYPE Release() = 0;                                    // 2

 protected:
  ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
  static constexpr IID kIid = GuidLiteral("{00000001-0000-0000-C000-000000000046}");

  virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid,
                                                   void** object) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;          // 4

 protected:
  ~IClassFactory() = default;
};

inline constexpr const IID& IID_IUnknown = IUnknown::kIid;
inline constexpr const IID& IID_IClassFactory = IClassFactory::kIid;
