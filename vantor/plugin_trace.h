// The trace of the plug-in through the tool's trace object.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/ets3/plugin_trace.h"
#include "vantor/trace_log.h"

class PluginTraceLog final : public TraceLog {
 public:
  // Creates the tool's trace object and names this class as the source of its texts;
  // without one every text is dropped.
  void create(const char* sourceName);
  bool available() const { return static_cast<bool>(trace_); }
  void release() { trace_.reset(); }

  bool levelEnabled(int level) override;
  void write(int level, const char* text) override;

 private:
  ComPtr<IPluginTrace> trace_;
};
