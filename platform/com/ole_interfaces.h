// The shell and OLE interfaces that a device plug-in object offers beside its own:
// a context menu, property pages and error information.
#pragma once

#include "platform/com/unknown.h"
#include "platform/win32/menu.h"
#include "platform/win32/window.h"

// The verb of InvokeCommand: a command offset in its low 16 bits, or a pointer to a
// verb text when its high bits are set.
struct CMINVOKECOMMANDINFO {
  DWORD cbSize;
  DWORD fMask;
  HWND hwnd;
  LPCSTR lpVerb;
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  INT nShow;
  DWORD dwHotKey;
  HANDLE hIcon;
};

inline bool IS_INTRESOURCE(LPCSTR verb) {
  return (reinterpret_cast<std::uintptr_t>(verb) >> 16) == 0;
}

// A counted array of GUIDs; the elements come from CoTaskMemAlloc.
struct CAUUID {
  ULONG cElems;
  GUID* pElems;
};

struct IContextMenu : IUnknown {
  static constexpr IID kIid = GuidLiteral("{000214E4-0000-0000-C000-000000000046}");

  virtual HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU menu, UINT index, UINT firstCommand,
                                                     UINT lastCommand, UINT flags) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE InvokeCommand(CMINVOKECOMMANDINFO* info) = 0;        // 4
  virtual HRESULT STDMETHODCALLTYPE GetCommandString(std::uintptr_t command, UINT type,
                                                     UINT* reserved, LPSTR name,
                                                     UINT size) = 0;  // 5

 protected:
  ~IContextMenu() = default;
};

struct ISpecifyPropertyPages : IUnknown {
  static constexpr IID kIid = GuidLiteral("{B196B28B-BAB4-101A-B69C-00AA00341D07}");

  virtual HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) = 0;  // 3

 protected:
  ~ISpecifyPropertyPages() = default;
};

struct ISupportErrorInfo : IUnknown {
  static constexpr IID kIid = GuidLiteral("{DF0B3D60-548F-101B-8E65-08002B2BD119}");

  virtual HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) = 0;  // 3

 protected:
  ~ISupportErrorInfo() = default;
};
