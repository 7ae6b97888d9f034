// The tool's live device connection and GetAppProc, the function that makes it, declared in
// the order of their method tables (QueryInterface is position 0). Positions that no caller
// here uses are explicit placeholders answering E_NOTIMPL, so the named methods keep their
// positions and an implementation only writes the named ones.
#pragma once

#include "platform/com/unknown.h"
#include "platform/ets3/device.h"

// The live connection to a device: open, close and memory writes.
struct ILiveDeviceConnection : IUnknown {
  static constexpr IID kIid = GuidLiteral("{C6C0A3CD-6520-4F5B-AF59-CCE3A5DA61A3}");

  virtual HRESULT STDMETHODCALLTYPE Open() = 0;   // 3
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Unnamed5() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed6() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Unnamed7() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE WriteMemory(LONG mode, DWORD address, DWORD length,
                                                const BYTE* data, LONG reserved1,
                                                LONG reserved2) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE Unnamed9() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE ConfirmMemory(LONG mode, DWORD address, DWORD length,
                                                  const BYTE* data) = 0;  // 10

 protected:
  ~ILiveDeviceConnection() = default;
};

// What the tool's main window answers to the registered message "ETS3:GETAPPPROC"
// sent with the text "GetLifeDeviceConnection": a function that makes a live
// connection to the device, called with (device, 0, 0, -1, ILiveDeviceConnection's
// IID, out connection).
using GetAppProcFunction = HRESULT (*)(IDevice* device, LONG reserved1, LONG reserved2,
                                       LONG reserved3, REFIID iid, void** connection);

inline constexpr const char* kGetAppProcMessage = "ETS3:GETAPPPROC";
inline constexpr const char* kLiveConnectionRequest = "GetLifeDeviceConnection";
