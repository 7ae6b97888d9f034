// The run: created with the dialog, ended by the program's end command, by its
// disappearance, or by the dialog's closing.
#include "vantor/plugin_run.h"

#include "platform/win32/pipe_folder.h"
#include "platform/win32/process.h"
#include "platform/win32/system.h"
#include "vantor/program_start.h"

namespace {

constexpr unsigned kEndedProgramGraceMs = 5000;

// The dump of the block-dump commands lies in the private pipe folder.
std::filesystem::path ExchangeFilePath() {
  return std::filesystem::path(PipeFolder()) / "temp.zorvex";
}

}  // namespace

PluginRun::PluginRun(const PluginRunSetup& setup, HWND dialog)
    : trace_(setup.trace),
      device_(setup.object, setup.extData, setup.extDataKey, setup.trace, dialog),
      server_(transport_, device_, setup.trace, ExchangeFilePath()) {}

std::optional<INT_PTR> PluginRun::start() {
  if (!transport_.create()) {
    const std::string reason = DescribePipeFailure(kExchangePipeName, GetLastError());
    LogError(trace_, kTraceLevel, "Cannot create the pipe: %s", reason.c_str());
    return kRunFailed;
  }
  server_.loadBlocks();
  const ProgramStart started = StartConfigurationProgram(trace_);
  program_ = started.process;
  if (!program_) {
    transport_.close();
    return started.untrusted ? kRunRefused : kRunFailed;
  }
  // The program serves this run only: it must not outlive the tool.
  EndWithThisProcess(*program_);
  return std::nullopt;
}

std::optional<INT_PTR> PluginRun::tick() {
  auto state = server_.poll();
  if (state == ExchangeServer::State::Serving && program_ &&
      ConfigurationProgramExited(*program_)) {
    // Its messages were all read before it could exit: a client write waits for the read.
    server_.abandon("The program exited without ending the exchange");
    state = server_.state();
  }
  switch (state) {
    case ExchangeServer::State::Serving:
      return std::nullopt;
    case ExchangeServer::State::Ended:
      return kRunDone;
    case ExchangeServer::State::Lost:
      break;
  }
  return kRunFailed;
}

// A program that ended the exchange gets a moment to end by itself; one that is
// still serving (Cancel, the dialog closed) is ended at once.
void PluginRun::close() {
  const bool ended = server_.state() == ExchangeServer::State::Ended;
  transport_.close();
  if (device_.liveConnectionOpen()) device_.CloseLiveConnection();
  if (program_) EndProcess(*program_, ended ? kEndedProgramGraceMs : 0);
  program_.reset();
}
