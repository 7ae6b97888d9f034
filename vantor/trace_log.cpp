// Trace formatting: one fixed-size buffer per line, cut rather than overrun.
#include "vantor/trace_log.h"

#include <cstdio>

bool TraceFormat(TraceLog& trace, int level, const char* format, std::va_list arguments) {
  // A disabled level returns before any formatting, so the arguments are never read.
  if (!trace.levelEnabled(level)) return false;
  char buffer[kTraceBufferSize];
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  // vsnprintf cuts anything longer than 255 characters; the explicit NUL keeps the last byte
  // terminated either way.
  buffer[kTraceBufferSize - 1] = '\0';
  trace.write(level, buffer);
  return true;
}

void LogError(TraceLog* trace, int level, const char* format, ...) {
  // Without a trace the arguments are not even started.
  if (trace == nullptr) return;
  std::va_list arguments;
  va_start(arguments, format);
  TraceFormat(*trace, level, format, arguments);
  va_end(arguments);
}
