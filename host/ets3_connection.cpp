// The live device connection over the device's simulated memory, GetAppProc that
// makes it, and the trace object.
#include <cstdio>

#include "host/ets3_objects.h"
#include "platform/com/com_class.h"

namespace {
// The run that GetAppProc serves. It stays null until SetGetAppProcRun is called.
RunContext* getAppProcRun = nullptr;

class HostLiveConnection final : public ComClass<HostLiveConnection, ILiveDeviceConnection> {
 public:
  explicit HostLiveConnection(RunContext& run) : run_(run) {}

  HRESULT STDMETHODCALLTYPE Open() override {
    // Under --fail-connection-open the connection stays closed, so every later WriteMemory and
    // ConfirmMemory returns E_FAIL.
    const HRESULT hr = run_.failures.connectionOpen ? E_FAIL : S_OK;
    if (SUCCEEDED(hr)) open_ = true;
    run_.log.Line("connection", "Open -> " + HexResult(hr));
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Close() override {
    // Close succeeds even on a connection that was never opened.
    open_ = false;
    run_.log.Line("connection", "Close");
    return S_OK;
  }
  // A write through a closed connection reaches no device.
  HRESULT STDMETHODCALLTYPE WriteMemory(LONG mode, DWORD address, DWORD length, const BYTE* data,
                                        LONG reserved1, LONG reserved2) override {
    HRESULT hr = E_FAIL;
    if (open_) {
      // Null data with a nonzero length is E_POINTER. Null data with length 0 becomes an empty
      // span, which Write accepts without change.
      hr = !data && length ? E_POINTER
                           : run_.device.memory.Write(address, std::span(data, data ? length : 0));
    }
    // The bytes are passed for logging only when the write succeeded. A write refused for running
    // past memory therefore logs [] instead of reading length bytes.
    Log("WriteMemory", mode, address, length, SUCCEEDED(hr) ? data : nullptr, hr,
        " " + std::to_string(reserved1) + " " + std::to_string(reserved2));
    return hr;
  }
  HRESULT STDMETHODCALLTYPE ConfirmMemory(LONG mode, DWORD address, DWORD length,
                                          const BYTE* data) override {
    // Compares nothing: the result only tells whether the connection is open. Bytes are logged
    // only when the length is no larger than the 0x10000-byte memory.
    const HRESULT hr = open_ ? S_OK : E_FAIL;
    Log("ConfirmMemory", mode, address, length, SUCCEEDED(hr) && length <= 0x10000 ? data : nullptr,
        hr, "");
    return hr;
  }

 private:
  // Builds a line such as "WriteMemory 0 0x0100 16 0 0 [..] -> result". The suffix " (not open)"
  // is added while the connection is closed.
  void Log(const char* call, LONG mode, DWORD address, DWORD length, const BYTE* data, HRESULT hr,
           const std::string& extra) {
    char head[64];
    std::snprintf(head, sizeof head, "%s %d 0x%04X %u", call, static_cast<int>(mode),
                  static_cast<unsigned>(address), static_cast<unsigned>(length));
    // Only bytes that were accepted are shown: a length beyond memory is not trusted.
    const std::size_t shown = data ? length : 0;
    run_.log.Line("connection", head + extra + " [" + HexBytes(data, shown) + "] -> " +
                                    HexResult(hr) + (open_ ? "" : " (not open)"));
  }

  RunContext& run_;
  bool open_ = false;
};

// Made only through TraceClassFactory. run_ is null until Attach, and every method dereferences
// it, so Attach must come first.
class HostTrace final : public ComClass<HostTrace, IPluginTrace, IPluginTraceSource> {
 public:
  HostTrace() = default;
  void Attach(RunContext& run) { run_ = &run; }

  HRESULT STDMETHODCALLTYPE Write(LONG level, const char* text) override {
    if (!text) return E_POINTER;
    run_->log.Line("trace", "[" + std::to_string(level) + "] " + QuotedText(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsLevelEnabled(LONG, VARIANT_BOOL* enabled) override {
    if (!enabled) return E_POINTER;
    *enabled = run_->failures.traceDisabled ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_SourceName(BSTR name) override {
    run_->log.Line("trace", "source " + QuotedText(Utf8FromBstr(name)));
    return S_OK;
  }

 private:
  RunContext* run_ = nullptr;
};

class TraceClassFactory final : public ComClass<TraceClassFactory, IClassFactory> {
 public:
  explicit TraceClassFactory(RunContext& run) : run_(run) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Aggregation is refused. QueryInterface then decides which of the two trace interfaces, if
    // any, the caller gets.
    if (outer) return CLASS_E_NOAGGREGATION;
    ComPtr<HostTrace> trace = HostTrace::Make();
    trace->Attach(run_);
    return trace->QueryInterface(iid, object);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  RunContext& run_;
};
}  // namespace

ComPtr<ILiveDeviceConnection> MakeLiveConnection(RunContext& run) {
  return HostLiveConnection::Make(run);
}

ComPtr<IClassFactory> MakeTraceClassFactory(RunContext& run) {
  return TraceClassFactory::Make(run);
}

void SetGetAppProcRun(RunContext* run) { getAppProcRun = run; }

// Checks run in order: pointers, then interface id, then --fail-getappproc. Each call that has a
// run is logged with its reserved values and result.
HRESULT GetAppProc(IDevice* device, LONG reserved1, LONG reserved2, LONG reserved3, REFIID iid,
                   void** connection) {
  // Without a run there is nothing to log to, so this returns before *connection is cleared.
  if (!getAppProcRun) return E_UNEXPECTED;
  RunContext& run = *getAppProcRun;
  HRESULT hr = S_OK;
  if (!connection || !device) {
    hr = E_POINTER;
  } else if (!(iid == ILiveDeviceConnection::kIid)) {
    hr = E_NOINTERFACE;
  } else if (run.failures.getAppProc) {
    hr = E_FAIL;
  }
  // Cleared on every failure, so the caller never sees a leftover pointer.
  if (connection) *connection = nullptr;
  if (SUCCEEDED(hr)) *connection = MakeLiveConnection(run).detach();
  run.log.Line("connection", "GetAppProc " + std::to_string(reserved1) + " " +
                                 std::to_string(reserved2) + " " + std::to_string(reserved3) +
                                 " -> " + HexResult(hr));
  return hr;
}
