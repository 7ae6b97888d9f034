// What the trace says when the program is not started: the trace cuts a line at 255
// characters, and a refusal names the refused path and the program's path, each of
// which may be longer than that; the reason comes first and always reaches the trace.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/settings.h"
#include "tests/vantor/trace_lines.h"
#include "tests/win32/account_table.h"
#include "tests/win32/other_user.h"
#include "vantor/program_path.h"
#include "vantor/program_start.h"

namespace {

namespace fs = std::filesystem;

// COMMONPROGRAMFILES as a row sets it, and unset again afterwards.
class ScopedCommonProgramFiles {
 public:
  explicit ScopedCommonProgramFiles(const std::optional<std::string>& value) {
    if (value) {
      setenv("COMMONPROGRAMFILES", value->c_str(), 1);
    } else {
      unsetenv("COMMONPROGRAMFILES");
    }
  }
  ~ScopedCommonProgramFiles() { unsetenv("COMMONPROGRAMFILES"); }
};

TEST(ProgramRefusalTest, ARefusalOfLongPathsTracesTheReasonWhole) {
  char pattern[] = "/tmp/vantor-refusal-XXXXXX";
  const fs::path base = mkdtemp(pattern);
  // The longest folder that is taken: the program's path is 282 characters long.
  const fs::path common =
      base / std::string(kCommonProgramFilesMax - base.string().size() - 1, 'c');
  ASSERT_EQ(common.string().size(), kCommonProgramFilesMax);
  const fs::path baggage =
      common / "EIBA sc" / "Baggage" / std::to_string(CurrentSettings().baggageNumber);
  const fs::path program = baggage / "ostrel";
  fs::create_directories(baggage);
  std::ofstream(program) << "#!/bin/sh\n";
  ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
  const ScopedCommonProgramFiles environment(common.string());
  const ScopedSharedGroup sharedGroup;  // the user's group is "staff"

  struct Row {
    const char* what;
    fs::path refused;
    mode_t mode;
    uid_t owner;
    std::string reason;  // as the trace begins
  };
  const uid_t me = ::geteuid();
  const Row rows[] = {
      {"the program others may write", program, 0757, me, "May be written by group or others"},
      {"the baggage folder its group may write", baggage, 0775, me,
       "May be written by group staff, which is not me's own"},
      {"the long folder on the way others may write", common, 0777, me,
       "May be written by group or others"},
      {"the program belongs to another user", program, 0755, kOtherUser,
       "Belongs to another user (uid 65534)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.owner != me && !CanActAsOtherUser()) continue;  // only root gives a file away
    ASSERT_EQ(::chmod(row.refused.c_str(), row.mode), 0);
    ASSERT_EQ(::chown(row.refused.c_str(), row.owner, static_cast<gid_t>(-1)), 0);
    TraceLines trace;
    const ProgramStart start = StartConfigurationProgram(&trace);
    EXPECT_FALSE(start.process);
    EXPECT_TRUE(start.untrusted);
    ASSERT_EQ(trace.lines.size(), 1u);
    const std::string& line = trace.lines.front();
    const std::string whole =
        row.reason + ": " + row.refused.string() + "; not starting " + program.string();
    EXPECT_GT(whole.size(), kTraceBufferSize - 1);  // the line is cut, after the reason
    EXPECT_EQ(line, whole.substr(0, kTraceBufferSize - 1));
    ASSERT_EQ(::chown(row.refused.c_str(), me, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(row.refused.c_str(), 0755), 0);
  }
  // A program that is not there is no refusal, but its reason comes first the same way.
  fs::remove(program);
  TraceLines trace;
  EXPECT_FALSE(StartConfigurationProgram(&trace).untrusted);
  ASSERT_EQ(trace.lines.size(), 1u);
  EXPECT_EQ(trace.lines.front(), ("Cannot start (No such file or directory): " + program.string())
                                     .substr(0, kTraceBufferSize - 1));
  fs::remove_all(base);
}

TEST(ProgramRefusalTest, ACommonProgramFilesFolderThatIsNotTakenSaysWhy) {
  struct Row {
    std::optional<std::string> value;
    std::string trace;
  };
  const std::string relative = "COMMONPROGRAMFILES is not an absolute folder";
  const std::string tooLong = "COMMONPROGRAMFILES is longer than 255 characters";
  const Row rows[] = {
      {std::nullopt, relative},
      {"", relative},
      {"common", relative},
      {"/" + std::string(255, 'a'), tooLong},
      {"/" + std::string(5000, 'a'), tooLong},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value.value_or("<unset>").substr(0, 20));
    const ScopedCommonProgramFiles environment(row.value);
    TraceLines trace;
    const ProgramStart start = StartConfigurationProgram(&trace);
    EXPECT_FALSE(start.process);
    EXPECT_FALSE(start.untrusted);
    EXPECT_EQ(trace.lines, std::vector<std::string>{row.trace});
  }
}

}  // namespace
