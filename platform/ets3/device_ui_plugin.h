// The interface a device plug-in implements for the engineering tool, declared in the order
// of their method tables (QueryInterface is position 0). Positions that no caller here uses
// are explicit placeholders answering E_NOTIMPL, so the named methods keep their positions
// and an implementation only writes the named ones.
#pragma once

#include "platform/com/unknown.h"
#include "platform/win32/window.h"

// Implemented by a device plug-in and called by the tool: the selected objects, then Show.
struct IDeviceUiPlugin : IUnknown {
  static constexpr IID kIid = GuidLiteral("{9E81CEC9-B33D-4E4D-B035-B1A26112A53C}");

  virtual HRESULT STDMETHODCALLTYPE SetObjects(ULONG count, IUnknown** objects) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Show(HWND parent) = 0;                            // 4

 protected:
  ~IDeviceUiPlugin() = default;
};
