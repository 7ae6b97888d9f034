// A trace that keeps every line written through it, each as the plug-in wrote it.
#pragma once

#include <string>
#include <vector>

#include "vantor/trace_log.h"

class TraceLines final : public TraceLog {
 public:
  bool levelEnabled(int) override { return true; }
  void write(int, const char* text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};
