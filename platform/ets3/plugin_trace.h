// The tool's trace object, created by CLSID_PluginTrace, declared in the order of their
// method tables (QueryInterface is position 0). Positions that no caller here uses are
// explicit placeholders answering E_NOTIMPL, so the named methods keep their positions and
// an implementation only writes the named ones.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/variant.h"

// The tool's trace: a text written at a level, and whether a level is enabled.
struct IPluginTrace : IUnknown {
  static constexpr IID kIid = GuidLiteral("{C95E37E8-F4E3-11D3-B29A-00104B091E6B}");

  virtual HRESULT STDMETHODCALLTYPE Write(LONG level, const char* text) = 0;                // 3
  virtual HRESULT STDMETHODCALLTYPE IsLevelEnabled(LONG level, VARIANT_BOOL* enabled) = 0;  // 4

 protected:
  ~IPluginTrace() = default;
};

// The trace object's second interface: the name that its texts come from.
struct IPluginTraceSource : IUnknown {
  static constexpr IID kIid = GuidLiteral("{7525BFB5-F4C1-11D3-B29A-00104B091E6B}");

  virtual HRESULT STDMETHODCALLTYPE Unnamed3() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed4() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed5() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed6() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed7() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed8() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed9() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE put_SourceName(BSTR name) = 0;  // 10

 protected:
  ~IPluginTraceSource() = default;
};

// The class of the trace object.
inline constexpr CLSID CLSID_PluginTrace = GuidLiteral("{7525BFB6-F4C1-11D3-B29A-00104B091E6B}");
