// Whole runs of the plug-in: Show with a scripted program started from the baggage
// folder over the real pipe, and the ways a run ends without writing anything back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "common/exchange_contract.h"
#include "common/settings.h"
#include "platform/win32/pipe.h"
#include "platform/win32/pipe_folder.h"
#include "tests/support/scoped_pipe_folder.h"
#include "tests/vantor/baggage_folder.h"
#include "tests/vantor/fake_ets3.h"
#include "tests/vantor/fake_trace.h"
#include "tests/win32/account_table.h"
#include "vantor/ets_records.h"
#include "vantor/exchange_blocks.h"
#include "vantor/my_device_ui.h"

namespace {

// Each test gets a new fixture: a tool whose device has three list A items and three list B items,
// a window for it, a baggage folder, a pipe folder and a captured trace, so no run sees another
// test's files or changes.
class PluginRunTest : public ::testing::Test {
 protected:
  PluginRunTest() {
    Device& d = tool_.device();
    d.listA = {{"0 Device", 1}, {"1 Enable", 1}, {"2 Switch", 1}};
    d.listB.resize(3);
    d.listB[0] = {4, "Switch", {true, false, true, false, true}, 2, 1, {0x0901}};
    d.listB[1] = {5, "Status", {}, 0, 1, {}};
    // Item 3's name has 30 characters, more than a list B record carries; the full exchange shows
    // that an unchanged record is not written back and so is not cut.
    d.listB[2] = {11, "abcdefghijklmnopqrstuvwxyz1234", {}, 1, 1, {}};
    d.individualAddress = 0x1105;
    tool_.project.groupAddresses = {{0x0901, "a"}, {0x0A00, "b"}};
    // The blob starts as DeviceBlob bytes of 0x11, so a first byte of 0x5A after a run means the
    // program's stored blob was written back, and 0x11 means nothing was.
    tool_.extData() = std::vector<std::uint8_t>(PayloadSize::DeviceBlob, 0x11);
    window_ = MakeToolWindow(tool_);
  }
  ~PluginRunTest() override { DestroyWindow(window_); }

  void script(const std::string& text) { baggage_.script(text); }
  void payload(const char* name, const std::vector<std::uint8_t>& bytes) {
    baggage_.payload(name, bytes);
  }
  std::vector<std::string> programLog() { return baggage_.programLog(); }
  // Each call makes a new plug-in object and hands it the one device, so several runs in one test
  // share the tool, window and folders but nothing inside the plug-in.
  HRESULT show() {
    auto ui = MyDeviceUi::Make();
    IUnknown* objects[] = {device_.get()};
    // SetObjects is only checked, not asserted, so a failure there still lets Show run and report
    // its own result.
    EXPECT_EQ(ui->SetObjects(1, objects), S_OK);
    return ui->Show(window_);
  }

  ScopedPipeFolder pipeFolder_;
  ScopedBaggageFolder baggage_;
  ScopedFakeTraceClass trace_;
  // tool_ is declared before device_ so it is built first: members are initialized in declaration
  // order, and MakeFakeDevice needs the finished tool.
  FakeTool tool_;
  ComPtr<IUnknown> device_ = MakeFakeDevice(tool_);
  HWND window_ = nullptr;
};

TEST_F(PluginRunTest, FullExchangeWritesBackWhatTheProgramStoredInOrder) {
  ScriptFullSave(baggage_);
  EXPECT_EQ(show(), S_OK);
  // The program's own log must match the scripted full save, so a run that ended early shows here
  // before the project changes are compared.
  EXPECT_EQ(programLog(), FullSaveProgramLog());
  // Used table, list B, flags, associations, blob: whatever the order of the stores.
  // Every item's five flags are written, changed or not (item 2 gains communication,
  // read and transmit); 0x1234 is no group address, so only 1/2/0 is added to item 3.
  EXPECT_EQ(tool_.Log("project"),
            (std::vector<std::string>{"ListA[1].Value = 1 (vt 16)",
                                      "ListA[2].Value = 0 (vt 3)",
                                      "ListB[1].Name = \"Renamed\"",
                                      "ListB[1].Communication = 1",
                                      "ListB[1].Read = 0",
                                      "ListB[1].Write = 1",
                                      "ListB[1].Transmit = 0",
                                      "ListB[1].Update = 1",
                                      "ListB[2].Communication = 1",
                                      "ListB[2].Read = 1",
                                      "ListB[2].Write = 0",
                                      "ListB[2].Transmit = 1",
                                      "ListB[2].Update = 0",
                                      "ListB[3].Communication = 0",
                                      "ListB[3].Read = 0",
                                      "ListB[3].Write = 0",
                                      "ListB[3].Transmit = 0",
                                      "ListB[3].Update = 0",
                                      "ListB[1].AddAssociation 1/1/1 (exists)",
                                      "ListB[3].AddAssociation 1/2/0",
                                      "WriteExtData \"VANTOR-KEY\" 54498 bytes -> 0x00000000",
                                      "DeclareExtData \"VANTOR-KEY\""}));
  // 0x5A is the stored payload's first byte, replacing the 0x11 the fixture set.
  EXPECT_EQ(tool_.extData()->front(), 0x5A);
  // Item 3's name appears in no log line, so it keeps all 30 characters.
  EXPECT_EQ(tool_.device().listB[2].name, "abcdefghijklmnopqrstuvwxyz1234");
}

TEST_F(PluginRunTest, RunsThatCannotFinishWriteNothingBack) {
  // Each case runs the program with its script and COMMONPROGRAMFILES, may act on the dialog, and
  // expects a Show result; no case may change the project or the blob, whatever the result.
  struct Case {
    const char* name;
    const char* script;
    const char* commonProgramFiles;  // nullptr: the test's folder
    // Set only for the cases that close or cancel the dialog while the program is paused.
    std::optional<DialogAction> endDialog;
    HRESULT result;
  };
  // E_FAIL where the program quits, drops the pipe or never starts; S_FALSE where the dialog is
  // ended; S_OK where the program stored nothing, so there is still nothing to write.
  const Case cases[] = {
      {"ProgramLeavesWithoutEnding", "request 7 65006\nstore 6 blob.bin\nquit\n", nullptr,
       std::nullopt, E_FAIL},
      {"FolderIsRelative", "end\n", "relative/folder", std::nullopt, E_FAIL},
      {"ProgramIsMissing", "end\n", "/nonexistent-folder", std::nullopt, E_FAIL},
      {"ConnectionGoesAway", "request 7 65006\nstore 6 blob.bin\nclose\npause 2000\n", nullptr,
       std::nullopt, E_FAIL},
      {"DialogIsClosed", "request 7 65006\nstore 6 blob.bin\npause 2000\nend\n", nullptr,
       DialogAction::Close, S_FALSE},
      {"Cancel", "request 7 65006\nstore 6 blob.bin\npause 2000\nend\n", nullptr,
       DialogAction::Cancel, S_FALSE},
      {"NothingStored", "request 7 65006\nend\n", nullptr, std::nullopt, S_OK},
  };
  // The payload the storing scripts send: 0x5A bytes, which differ from the tool's 0x11, so any
  // write-back would show in the first-byte check below.
  payload("blob.bin", std::vector<std::uint8_t>(PayloadSize::DeviceBlob, 0x5A));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script(c.script);
    // Set every round, because earlier cases leave it pointing at a relative or missing folder;
    // the final argument 1 overwrites any value already there.
    setenv("COMMONPROGRAMFILES",
           c.commonProgramFiles ? c.commonProgramFiles : baggage_.commonProgramFiles().c_str(), 1);
    // 300 ms after Show starts, well inside the script's 2000 ms pause, so the close or cancel
    // lands while the program still waits to end.
    if (c.endDialog) ActOnDialogLater(window_, 300, *c.endDialog);
    // Cleared per case so the check below sees only this run's lines.
    trace_.record().lines.clear();
    EXPECT_EQ(show(), c.result);
    const std::vector<std::string> changes = tool_.Log("project");
    // The streamed front() is evaluated only when the check fails, that is, only when changes is
    // not empty.
    EXPECT_TRUE(changes.empty()) << changes.front();
    EXPECT_EQ(tool_.extData()->front(), 0x11);
    // A failed run and a closed dialog must leave a trace line; Cancel and NothingStored are not
    // checked for one.
    if (c.result == E_FAIL || (c.endDialog && *c.endDialog == DialogAction::Close)) {
      EXPECT_FALSE(trace_.record().lines.empty());
    }
  }
}

// Whoever can write the program's folder or file would choose what runs as the user.
TEST_F(PluginRunTest, AProgramSomeoneElseCouldHaveChosenIsNotStarted) {
  const std::filesystem::path folder = baggage_.programFolder();
  // The refusal line names this program in every case, including the cases that refuse its folder.
  const std::filesystem::path program = folder / "ostrel";
  struct Case {
    const char* what;
    std::filesystem::path path;
    mode_t mode;
    uid_t owner;
    std::string reason;  // as the trace begins it, then the path
  };
  const uid_t me = geteuid();
  const ScopedSharedGroup sharedGroup;  // the user's group is "staff"
  const Case cases[] = {
      {"the folder may be written by anyone", folder, 0777, me,
       "May be written by group or others"},
      {"the program may be written by its group", program, 0775, me,
       "May be written by group staff, which is not me's own"},
      {"the folder belongs to another user", folder, 0755, 65534,
       "Belongs to another user (uid 65534)"},
      {"the program belongs to another user", program, 0755, 65534,
       "Belongs to another user (uid 65534)"},
  };
  script("request 7 65006\nend\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.owner != me && me != 0) continue;  // only root can give a file away
    ASSERT_EQ(chmod(c.path.c_str(), c.mode), 0);
    // A gid of -1 leaves the group as it is, so only the owner moves.
    ASSERT_EQ(chown(c.path.c_str(), c.owner, static_cast<gid_t>(-1)), 0);
    trace_.record().lines.clear();
    // A refusal is E_ACCESSDENIED, where a program that cannot be started gives E_FAIL.
    EXPECT_EQ(show(), E_ACCESSDENIED);
    const std::vector<std::string>& lines = trace_.record().lines;
    // The reason names either the folder or the program, but the line always ends with the
    // program's path: "Belongs to another user (uid 65534): <folder>; not starting
    // <folder>/ostrel".
    const std::string expected =
        c.reason + ": " + c.path.string() + "; not starting " + program.string();
    // Searched as a substring of any line, since a trace line may carry a prefix such as "2: " and
    // other lines may come first.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& line) {
                             return line.find(expected) != std::string::npos;
                           }),
              lines.end())
        << expected;
    // An empty program log means the program never ran.
    EXPECT_TRUE(programLog().empty());
    // Owner and mode go back to the user and 0755 before the next case, so each case has exactly
    // one fault.
    ASSERT_EQ(chown(c.path.c_str(), me, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod(c.path.c_str(), 0755), 0);
  }
  // With everything restored, the same script runs and logs, so the refusals above came only from
  // the modes and owners.
  EXPECT_EQ(show(), S_OK);
  EXPECT_FALSE(programLog().empty());
}

TEST_F(PluginRunTest, DialogStaysHiddenWhateverShowsIt) {
  // The program stays up for 500 ms, so the Show request at 100 ms arrives while the dialog
  // exists.
  script("request 7 65006\npause 500\nend\n");
  ActOnDialogLater(window_, 100, DialogAction::Show);
  EXPECT_EQ(show(), S_OK);
  // false means the dialog was still hidden after that request.
  EXPECT_EQ(tool_.dialogVisibleAfterShow, false);
}

TEST_F(PluginRunTest, BlobOfAnUnexpectedTypeIsSentUnset) {
  // The blob comes as VT_BSTR, whose value 8 the trace line shows in hex.
  tool_.failures.extDataType = VT_BSTR;
  script("request 7 65006\nend\n");
  EXPECT_EQ(show(), S_OK);
  // The program reads FF bytes, not the tool's 0x11, and the run still ends with S_OK.
  EXPECT_EQ(programLog(), (std::vector<std::string>{"read 7 65006 1 0 FFFFFFFFFFFFFFFF", "ended"}));
  EXPECT_EQ(trace_.record().lines, std::vector<std::string>{"2: Unexpected variant type 00000008"});
}

TEST_F(PluginRunTest, DownloadGoesThroughTheLiveConnection) {
  // Each send's 2= field sets the length of its write: 7, 8, 2 and 1 bytes below; in the first and
  // last sends, 6= is the one data byte that is not zero, 03 and 02.
  script(
      "request 2 30\n"
      "send 0 30 2=7 6=3\n"
      "send 32 50 2=8 6=0xF8 7=0xAA\nread 50\n"
      "send 30 50 2=2 6=0x80 7=0x00\n"
      "send 0 30 2=1 6=2\n"
      "request 3 30\n"
      "end\n");
  EXPECT_EQ(show(), S_OK);
  EXPECT_EQ(programLog(), (std::vector<std::string>{
                              "read 2 30 1 0 0000000000000000",    // connection open
                              "read 32 13 32 0 F8AA000000000000",  // the window write's echo
                              "read 3 30 11 0 0000000000000000",   // an idle notice ends the read
                              "ended"}));
  // GetAppProc and Open come once for the whole download, only the 8-byte window write has no
  // ConfirmMemory, and Close follows the last request.
  EXPECT_EQ(tool_.Log("connection"),
            (std::vector<std::string>{
                "GetAppProc 0 0 -1 -> 0x00000000", "Open -> 0x00000000",
                "WriteMemory 2 0xF123 7 0 0 [03 00 00 00 00 00 00] -> 0x00000000",
                "ConfirmMemory 2 0xF123 7 [03 00 00 00 00 00 00] -> 0x00000000",
                "WriteMemory 2 0x01F8 8 0 0 [AA 00 00 00 00 00 00 00] -> 0x00000000",
                "WriteMemory 2 0x8000 2 0 0 [00 00] -> 0x00000000",
                "ConfirmMemory 2 0x8000 2 [00 00] -> 0x00000000",
                "WriteMemory 2 0xF123 1 0 0 [02] -> 0x00000000",
                "ConfirmMemory 2 0xF123 1 [02] -> 0x00000000", "Close"}));
}

TEST_F(PluginRunTest, RunEndsWhenThePipeCannotBeCreated) {
  // This handle takes the exchange pipe's name first and allows only one instance, so the
  // plug-in's own pipe cannot be created.
  HANDLE other =
      CreateNamedPipeA(kExchangePipeName, PIPE_ACCESS_DUPLEX, PIPE_NOWAIT, 1, 0, 0, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  script("end\n");
  EXPECT_EQ(show(), E_FAIL);
  EXPECT_EQ(trace_.record().lines,
            std::vector<std::string>{"2: Cannot create the pipe: another run holds the pipe " +
                                     PipeFolder() + "/piping"});
  EXPECT_TRUE(programLog().empty());  // the program was not started
  // Closed only after the checks, so the pipe is held for the whole run.
  CloseHandle(other);
}

}  // namespace
