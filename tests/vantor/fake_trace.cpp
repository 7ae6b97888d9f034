// The fake trace class and its class object.
#include "tests/vantor/fake_trace.h"

#include "platform/com/bstr.h"
#include "platform/com/class_objects.h"
#include "platform/com/com_class.h"
#include "platform/ets3/plugin_trace.h"

namespace {

// Shared by every trace object. Each ScopedFakeTraceClass constructor resets it, and record()
// hands it out.
FakeTraceRecord gRecord;

class FakeTraceObject final : public ComClass<FakeTraceObject, IPluginTrace, IPluginTraceSource> {
 public:
  HRESULT STDMETHODCALLTYPE Write(LONG level, const char* text) override {
    gRecord.lines.push_back(std::to_string(level) + ": " + text);
    return S_OK;
  }
  // The level is ignored, so a single switch turns tracing on or off for all levels.
  HRESULT STDMETHODCALLTYPE IsLevelEnabled(LONG, VARIANT_BOOL* enabled) override {
    *enabled = gRecord.enabled ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_SourceName(BSTR name) override {
    gRecord.sourceName = Utf8FromBstr(name);
    return S_OK;
  }
};

class FakeTraceFactory final : public ComClass<FakeTraceFactory, IClassFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    // Aggregation is refused. Otherwise every call makes a new trace object, and QueryInterface
    // decides whether the requested interface is given.
    if (outer) return CLASS_E_NOAGGREGATION;
    return FakeTraceObject::Make()->QueryInterface(iid, object);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

}  // namespace

ScopedFakeTraceClass::ScopedFakeTraceClass() {
  gRecord = {};
  DWORD cookie = 0;
  // Registered for multiple use, so every creation of CLSID_PluginTrace while this object lives
  // yields a fake that writes into gRecord.
  CoRegisterClassObject(CLSID_PluginTrace,
                        static_cast<IClassFactory*>(FakeTraceFactory::Make().get()),
                        CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
  // Kept so the destructor can revoke exactly this registration.
  cookie_ = cookie;
}

ScopedFakeTraceClass::~ScopedFakeTraceClass() { CoRevokeClassObject(static_cast<DWORD>(cookie_)); }

FakeTraceRecord& ScopedFakeTraceClass::record() { return gRecord; }
