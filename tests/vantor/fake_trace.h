// The tool's trace class for tests: registered as a class object, it collects every
// line written through it and the source name it was given.
#pragma once

#include <string>
#include <vector>

struct FakeTraceRecord {
  bool enabled = true;
  std::string sourceName;
  std::vector<std::string> lines;  // "<level>: <text>"
};

// Registers the trace class for as long as the object lives.
class ScopedFakeTraceClass {
 public:
  ScopedFakeTraceClass();
  ~ScopedFakeTraceClass();
  ScopedFakeTraceClass(const ScopedFakeTraceClass&) = delete;
  ScopedFakeTraceClass& operator=(const ScopedFakeTraceClass&) = delete;

  FakeTraceRecord& record();

 private:
  unsigned long cookie_ = 0;
};
