// The tool's trace object, created from any kind of server.
#include "vantor/plugin_trace.h"

#include "platform/com/class_objects.h"

// On a failed creation the pointer is reset, so available() is false, levelEnabled() answers false
// and write() drops every text.
void PluginTraceLog::create(const char* sourceName) {
  if (FAILED(CoCreateInstance(CLSID_PluginTrace, nullptr, CLSCTX_ALL, IPluginTrace::kIid,
                              trace_.putVoid()))) {
    trace_.reset();
    return;
  }
  ComPtr<IPluginTraceSource> source;
  // The source name is only set when the object also answers for IPluginTraceSource; the result of
  // put_SourceName is not checked.
  if (SUCCEEDED(trace_.As(&source)) && source) {
    ComBstr name(sourceName);
    source->put_SourceName(name.get());
  }
}

bool PluginTraceLog::levelEnabled(int level) {
  VARIANT_BOOL enabled = 0;
  // No object, a failed call or a zero answer all count as disabled.
  return trace_ && SUCCEEDED(trace_->IsLevelEnabled(level, &enabled)) && enabled != 0;
}

void PluginTraceLog::write(int level, const char* text) {
  if (trace_) trace_->Write(level, text);
}
