// The download's exchanges checked one by one: what a failed write, a lost
// echo, a refused open or an unanswered close do to the sequence and the log.
#include "ostrel/project/device_download.h"

#include <gtest/gtest.h>

#include "tests/project/project_fakes.h"

using namespace project;

namespace {

using DeviceDownloadTest = ProjectExchangeTest;

// Builds a zero-filled reply of `size` bytes with only the command and argument bytes set. The
// open's default reply carries argument 0, and the refusal case sets byte 4 of it to 1 instead.
std::vector<std::uint8_t> Reply(std::uint8_t command, std::size_t size, std::uint8_t argument = 0) {
  std::vector<std::uint8_t> reply(size, 0);
  reply[PipeOffset::Command] = command;
  reply[PipeOffset::Argument] = argument;
  return reply;
}

// Each case starts from a pipe that answers the open, every window write and the close, then
// breaks one exchange. The download must stop at the broken step. A refused open sends no close,
// while an unanswered open or a lost echo still sends one.
TEST_F(DeviceDownloadTest, EveryWriteAndReadIsCheckedAndAFailureClosesTheConnection) {
  using Codes = std::vector<std::uint8_t>;
  // The full one-page sequence is open, control write, kWindowWritesPerPage window writes, control
  // write, close. Only the finished case and the unanswered-close case send all of it.
  Codes onePage = {CmdOpenConnection, CmdWriteControl};
  onePage.insert(onePage.end(), kWindowWritesPerPage, CmdWriteWindow);
  onePage.insert(onePage.end(), {CmdWriteControl, CmdCloseConnection});
  struct Case {
    const char* name;
    std::function<void(RecordingPipe&)> fault;
    DownloadResult result;
    Codes commands;
    const char* logged;
  };
  const Case cases[] = {
      {"all answered", [](RecordingPipe&) {}, DownloadResult::Finished, onePage,
       "Download finished: 1 module pages written"},
      {"the open refused",
       [](RecordingPipe& p) { p.replies[CmdOpenConnection][4] = 1; },
       DownloadResult::ConnectionRefused,
       {CmdOpenConnection},
       "Connection fail"},
      {"the open unanswered",
       [](RecordingPipe& p) { p.replies.erase(CmdOpenConnection); },
       DownloadResult::Failed,
       {CmdOpenConnection, CmdCloseConnection},
       "Download failed: no answer to the open"},
      {"a window write's echo lost",
       [](RecordingPipe& p) { p.replies[CmdWriteWindow] = RecordingPipe::IdleNotice(); },
       DownloadResult::Failed,
       {CmdOpenConnection, CmdWriteControl, CmdWriteWindow, CmdCloseConnection},
       "Download failed: page 0 was not written"},
      {"the close unanswered", [](RecordingPipe& p) { p.replies.erase(CmdCloseConnection); },
       DownloadResult::Failed, onePage, "Download failed: the close was not answered"},
      {"every write failing",
       [](RecordingPipe& p) { p.failWrites = true; },
       DownloadResult::Failed,
       {},
       "Download failed: no answer to the open"},
  };
  // Page byte 9 is marked so the finished case can find it inside the window write that covers
  // page offsets 8 onward.
  auto image = std::make_unique<DownloadImage>();
  image->page(0)[9] = 0x42;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pipe and the log are reset per case, so one case's writes, replies and log lines cannot
    // satisfy the next case's checks.
    pipe = RecordingPipe();
    log.lines.clear();
    pipe.replies[CmdOpenConnection] = Reply(CmdReply, kShortMessageSize);
    pipe.replies[CmdWriteWindow] = Reply(CmdWriteWindow, kEchoSize);
    // An idle notice counts as the close's answer here; only erasing the close reply makes "the
    // close unanswered" fail.
    pipe.replies[CmdCloseConnection] = RecordingPipe::IdleNotice();
    c.fault(pipe);
    int steps = 0;
    // The callback counts progress steps; the image is passed as holding 1 page.
    EXPECT_EQ(DownloadModulePages(link, *image, 1, [&] { ++steps; }), c.result);
    EXPECT_EQ(pipe.commands(), c.commands);
    EXPECT_TRUE(log.logged(c.logged));
    // "Conected" is expected exactly when more than two commands went out, so not for a refused,
    // unanswered or never-sent open.
    EXPECT_EQ(log.logged("Conected"), c.commands.size() > 2);
    // writes[0] is the open, [1] the first control write, and [2] and [3] the first two window
    // writes. Each window write covers 8 page bytes, so the second starts at offset 8, and its
    // byte 7 + 1 holds page byte 9.
    if (c.result == DownloadResult::Finished) {
      // One progress step per window write of the single page.
      EXPECT_EQ(steps, kWindowWritesPerPage);
      EXPECT_EQ(pipe.writes[3].bytes[6], 8);         // the second window write's offset
      EXPECT_EQ(pipe.writes[3].bytes[7 + 1], 0x42);  // with page byte 9
    }
  }
}

}  // namespace
