// One run of the plug-in's hidden dialog: the pipe, the exchange server over the
// run's device, and the program it serves.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/ets3/device.h"
#include "platform/win32/window.h"
#include "vantor/ets_device_access.h"
#include "vantor/exchange_server.h"
#include "vantor/pipe_transport.h"

// How a run ends; the dialog's result, which Show turns into its HRESULT.
inline constexpr INT_PTR kRunDone = 1;       // the program ended the exchange
inline constexpr INT_PTR kRunCancelled = 2;  // Cancel, or the dialog was closed
inline constexpr INT_PTR kRunFailed = 3;     // nothing served or nothing written back
inline constexpr INT_PTR kRunRefused = 4;    // the program's folder is not to be trusted

struct PluginRunSetup {
  ComPtr<IUnknown> object;
  ComPtr<IDeviceExtData> extData;
  std::string extDataKey;
  TraceLog* trace = nullptr;
};

class PluginRun {
 public:
  PluginRun(const PluginRunSetup& setup, HWND dialog);

  // Creates the pipe, loads the blocks and starts the program; the dialog's result
  // when the run cannot go on (traced).
  std::optional<INT_PTR> start();
  // One poll; the dialog's result once the run has ended.
  std::optional<INT_PTR> tick();
  // Closes the pipe and the live connection; the run writes nothing more.
  void close();

 private:
  TraceLog* trace_;
  PipeTransport transport_;
  EtsDeviceAccess device_;
  ExchangeServer server_;
  std::optional<UINT> program_;
};
