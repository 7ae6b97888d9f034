// Diagnostic trace of the plug-in: formatted lines with a level, written through the
// host's trace object when it has one and the level is enabled.
#pragma once

#include <cstdarg>

inline constexpr int kTraceLevel = 2;
inline constexpr unsigned kTraceBufferSize = 256;

class TraceLog {
 public:
  virtual bool levelEnabled(int level) = 0;
  virtual void write(int level, const char* text) = 0;

 protected:
  ~TraceLog() = default;
};

// Formats into 256 bytes (at most 255 characters) and writes when the level is enabled;
// returns whether a line was written.
bool TraceFormat(TraceLog& trace, int level, const char* format, std::va_list arguments);

// Does nothing without a trace object.
void LogError(TraceLog* trace, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
