// Whole runs of the plug-in: Show with a scripted program started from the baggage
// folder over the real pipe, and the ways a run ends without writing anything back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "common/settings.h"
#include "platform/win32/pipe.h"
#include "platform/win32/pipe_folder.h"
#include "tests/support/scoped_pipe_folder.h"
#include "tests/vantor/baggage_folder.h"
#include "tests/vantor/fake_ets3.h"
#include "tests/vantor/fake_trace.h"
#include "vantor/ets_records.h"
#include "vantor/exchange_blocks.h"
#include "vantor/my_device_ui.h"

namespace {

std::shared_ptr<FakeProject> SampleProject() {
  auto p = std::make_shared<FakeProject>();
  p->listA = {{"0 Device", 1}, {"1 Enable", 1}, {"2 Switch", 1}};
  p->listB.resize(3);
  p->listB[0] = {4, "Switch", {true, false, true, false, true}, 2, 1, {0x0901}};
  p->listB[1] = {5, "Status", {}, 0, 1, {}};
  p->listB[2] = {11, "abcdefghijklmnopqrstuvwxyz1234", {}, 1, 1, {}};
  p->groupAddresses = {0x0901, 0x0A00};
  p->extData = std::vector<std::uint8_t>(PayloadSize::DeviceBlob, 0x11);
  p->individualAddress.vt = VT_UI2;
  p->individualAddress.uiVal = 0x1105;
  return p;
}

class PluginRunTest : public ::testing::Test {
 protected:
  PluginRunTest() { window_ = MakeToolWindow(project_, true); }
  ~PluginRunTest() override { DestroyWindow(window_); }

  void script(const std::string& text) { baggage_.script(text); }
  void payload(const char* name, const std::vector<std::uint8_t>& bytes) {
    baggage_.payload(name, bytes);
  }
  std::vector<std::string> programLog() { return baggage_.programLog(); }
  HRESULT show() {
    auto ui = MyDeviceUi::Make();
    IUnknown* objects[] = {device_.get()};
    EXPECT_EQ(ui->SetObjects(1, objects), S_OK);
    return ui->Show(window_);
  }

  ScopedPipeFolder pipeFolder_;
  ScopedBaggageFolder baggage_;
  ScopedFakeTraceClass trace_;
  std::shared_ptr<FakeProject> project_ = SampleProject();
  ComPtr<IUnknown> device_ = MakeFakeDevice(project_);
  HWND window_ = nullptr;
};

TEST_F(PluginRunTest, FullExchangeWritesBackWhatTheProgramStoredInOrder) {
  ScriptFullSave(baggage_);
  EXPECT_EQ(show(), S_OK);
  EXPECT_EQ(programLog(), FullSaveProgramLog());
  // Used table, list B, flags, associations, blob: whatever the order of the stores.
  EXPECT_EQ(project_->log,
            (std::vector<std::string>{"value 1 1", "value 2 0", "name 1 Renamed", "flag 2 0=1",
                                      "flag 2 1=1", "flag 2 3=1", "associate 1 0901",
                                      "associate 3 0A00",  // 0x1234 is no group address
                                      "extdata 54498"}));
  EXPECT_EQ(project_->extData->front(), 0x5A);
  EXPECT_EQ(project_->listB[2].name, "abcdefghijklmnopqrstuvwxyz1234");
}

TEST_F(PluginRunTest, RunsThatCannotFinishWriteNothingBack) {
  struct Case {
    const char* name;
    const char* script;
    const char* commonProgramFiles;  // nullptr: the test's folder
    std::optional<DialogAction> endDialog;
    HRESULT result;
  };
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
  payload("blob.bin", std::vector<std::uint8_t>(PayloadSize::DeviceBlob, 0x5A));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script(c.script);
    setenv("COMMONPROGRAMFILES",
           c.commonProgramFiles ? c.commonProgramFiles : baggage_.commonProgramFiles().c_str(), 1);
    if (c.endDialog) ActOnDialogLater(window_, 300, *c.endDialog);
    trace_.record().lines.clear();
    EXPECT_EQ(show(), c.result);
    EXPECT_TRUE(project_->log.empty()) << project_->log.front();
    EXPECT_EQ(project_->extData->front(), 0x11);
    if (c.result == E_FAIL || (c.endDialog && *c.endDialog == DialogAction::Close)) {
      EXPECT_FALSE(trace_.record().lines.empty());
    }
  }
}

TEST_F(PluginRunTest, DialogStaysHiddenWhateverShowsIt) {
  script("request 7 65006\npause 500\nend\n");
  ActOnDialogLater(window_, 100, DialogAction::Show);
  EXPECT_EQ(show(), S_OK);
  EXPECT_EQ(project_->dialogVisibleAfterShow, false);
}

TEST_F(PluginRunTest, BlobOfAnUnexpectedTypeIsSentUnset) {
  project_->extDataOtherType = true;
  script("request 7 65006\nend\n");
  EXPECT_EQ(show(), S_OK);
  EXPECT_EQ(programLog(), (std::vector<std::string>{"read 7 65006 1 0 FFFFFFFFFFFFFFFF", "ended"}));
  EXPECT_EQ(trace_.record().lines, std::vector<std::string>{"2: Unexpected variant type 00000008"});
}

TEST_F(PluginRunTest, DownloadGoesThroughTheLiveConnection) {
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
  EXPECT_EQ(project_->log,
            (std::vector<std::string>{"open", "write 2 F123 7", "confirm 2 F123 7",
                                      "write 2 01F8 8", "write 2 8000 2", "confirm 2 8000 2",
                                      "write 2 F123 1", "confirm 2 F123 1", "close"}));
  EXPECT_EQ(project_->connectionsMade, 1);
}

TEST_F(PluginRunTest, RunEndsWhenThePipeCannotBeCreated) {
  HANDLE other =
      CreateNamedPipeA("\\\\.\\pipe\\piping", PIPE_ACCESS_DUPLEX, PIPE_NOWAIT, 1, 0, 0, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  script("end\n");
  EXPECT_EQ(show(), E_FAIL);
  EXPECT_EQ(trace_.record().lines,
            std::vector<std::string>{"2: Cannot create the pipe: another run holds the pipe " +
                                     PipeFolder() + "/piping"});
  EXPECT_TRUE(programLog().empty());  // the program was not started
  CloseHandle(other);
}

}  // namespace
