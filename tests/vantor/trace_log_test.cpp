// The trace: lines cut to 255 characters, nothing written for a disabled level or
// without a trace object.
#include "vantor/trace_log.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/vantor/exchange_fakes.h"

namespace {

TEST(TraceLog, WritesFormattedLinesCutTo255Characters) {
  FakeTrace trace;
  LogError(&trace, kTraceLevel, "WriteExtData failed [%08X]", 0x80004005u);
  LogError(&trace, kTraceLevel, "%s", std::string(300, 'a').c_str());
  ASSERT_EQ(trace.lines.size(), 2u);
  EXPECT_EQ(trace.lines[0], "2: WriteExtData failed [80004005]");
  EXPECT_EQ(trace.lines[1], "2: " + std::string(255, 'a'));
}

TEST(TraceLog, DisabledLevelOrNoTraceWritesNothing) {
  FakeTrace trace;
  trace.enabled = false;
  LogError(&trace, kTraceLevel, "Out of memory");
  EXPECT_TRUE(trace.lines.empty());
  LogError(nullptr, kTraceLevel, "Out of memory");
}

}  // namespace
