// A run of the program's sequences against the scripted peer as the plug-in, with
// a recording window in place of TForm1 and the pipe's pauses skipped.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ostrel/project/ets_exchange.h"
#include "ostrel/project/object_table.h"
#include "ostrel/session/close_sequence.h"
#include "ostrel/session/load_sequence.h"
#include "ostrel/session/save_sequence.h"
#include "platform/win32/message_box_flags.h"
#include "platform/win32/pipe.h"
#include "tests/ostrel/plugin_project.h"
#include "tests/ostrel/unpaused_pipe.h"
#include "tests/project/fake_parameter_controls.h"
#include "tests/support/scoped_pipe_folder.h"
#include "tests/support/scripted_pipe_server.h"

using namespace session;

class RecordingMemo final : public session::ScriptMemo {
 public:
  std::vector<std::string> lines;
  std::vector<std::string> Lines() const override { return lines; }
  void SetLines(const std::vector<std::string>& text) override { lines = text; }
};

class RecordingSessionWindow final : public SessionWindow {
 public:
  Session* session = nullptr;
  std::vector<std::string> log;
  std::vector<std::string> captions{kWindowCaption};
  std::vector<bool> cursorBusy;
  std::vector<std::pair<std::string, std::string>> boxes;  // text, caption
  std::vector<int> answers;                                // scripted, first first
  std::map<std::pair<int, ScriptMemoKind>, RecordingMemo> memos;
  std::vector<std::string> scriptTemp;
  std::vector<std::string> compiled;  // ScriptCheckName of each compile
  std::function<void(RecordingSessionWindow&)> compile;
  std::function<void()> onPump;
  std::optional<int> model;  // the model the pages show
  int progressSteps = 0;
  bool progressComplete = false;
  bool applyEnabled = true;
  bool cancelEnabled = true;
  bool pageControlEnabled = false;
  bool laidOut = false;
  int stores = 0;  // StoreControls calls
  bool storeAccepted = true;
  bool scriptsAccepted = true;  // StoreScriptSlots's answer
  bool closed = false;
  FakeControls controls;

  void AppendLog(std::string_view line) override { log.emplace_back(line); }
  void ClearLog() override { log.clear(); }
  void RepaintLog() override {}
  std::string Caption() const override { return captions.back(); }
  void SetCaption(std::string_view text) override { captions.emplace_back(text); }
  void SetBusyCursor(bool busy) override { cursorBusy.push_back(busy); }
  void Repaint() override {}
  void PumpMessages() override {
    if (onPump) onPump();
  }
  void StepProgress() override { ++progressSteps; }
  void CompleteProgress() override { progressComplete = true; }

  // Filling the combos fires their change handlers, which mark the project changed.
  void ResetPages() override { session->state.edits.ProjectModified = 1; }
  void BuildChannelPanels() override {}
  void LoadScripts() override {}
  void LoadObjectRows() override {}
  void RefreshObjectRows() override {}
  void FillPages() override { model = session->data.blob.at(project::BlobOffset::ModelIndex); }
  void ShowEditable() override { pageControlEnabled = true; }
  void LayOutWindow() override { laidOut = true; }

  bool StoreControls() override {
    ++stores;
    return storeAccepted;
  }
  void StoreChannelTypes() override {}
  bool StoreScriptSlots() override { return scriptsAccepted; }
  void SetApplyEnabled(bool enabled) override { applyEnabled = enabled; }
  void SetCancelEnabled(bool enabled) override { cancelEnabled = enabled; }
  int MessageBox(const std::string& text, const std::string& caption, unsigned) override {
    boxes.emplace_back(text, caption);
    if (answers.empty()) return IDOK;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  session::ScriptMemo* VisibleScriptMemo(int output, ScriptMemoKind kind) override {
    const auto memo = memos.find({output, kind});
    return memo == memos.end() ? nullptr : &memo->second;
  }
  void CheckScript(const std::vector<std::string>& lines) override {
    scriptTemp = lines;
    if (lines.empty()) return;
    compiled.push_back(session->state.ScriptCheckName);
    if (compile) compile(*this);
  }
  // The close path of the real window: held during an exchange, then the handler.
  void CloseWindow() override {
    if (!MayCloseNow(*session)) return;
    EndExchange(*session);
    closed = true;
  }

  const project::ParameterControls& ImageControls() const override { return controls; }

  bool logged(std::string_view line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

// One run of the program against the peer: connect, load, then whatever the test does.
struct ProgramRun {
  static constexpr auto kPatience = std::chrono::seconds(10);

  ScopedPipeFolder folder;
  ScriptedPipeServer server;
  std::unique_ptr<project::ProjectData> data = std::make_unique<project::ProjectData>();
  SessionState state;
  RecordingSessionWindow window;
  UnpausedPipe pipe;
  project::PipeLink link{pipe, INVALID_HANDLE_VALUE, &window};
  Session session{*data, link, state, window};
  std::size_t loadMessages = 0;

  // The plug-in serving `project`; the hidden run's peer when `hiddenRunAddress` is given.
  explicit ProgramRun(const PluginProject& project,
                      std::optional<std::uint16_t> hiddenRunAddress = std::nullopt)
      : server(PeerOptions(hiddenRunAddress.has_value())) {
    window.session = &session;
    data->dwMode = hiddenRunAddress.has_value();
    if (hiddenRunAddress) {
      project.ServeHiddenRun(server, *hiddenRunAddress);
    } else {
      project.Serve(server);
    }
    server.start();
    link.handle = OpenPipeClient(kExchangePipeName, 2000);
    EXPECT_NE(link.handle, INVALID_HANDLE_VALUE);
  }
  ~ProgramRun() {
    if (link.handle != INVALID_HANDLE_VALUE) CloseHandle(link.handle);
    server.stop();
  }

  // The hidden run's peer sends no idle notices.
  static ScriptedPipeServer::Options PeerOptions(bool hiddenRun) {
    ScriptedPipeServer::Options options;
    options.idleNotices = !hiddenRun;
    return options;
  }

  void Load() {
    LoadFromPlugin(session);
    loadMessages = server.received().size();
  }

  // The commands the peer has read, in order, from message `from` on.
  std::vector<std::uint8_t> Commands(std::size_t from = 0) const {
    std::vector<std::uint8_t> codes;
    const auto received = server.received();
    for (std::size_t i = from; i < received.size(); ++i) codes.push_back(received[i][0]);
    return codes;
  }
  // What reached the peer after the load, once `expected` messages have (the
  // peer records a message just after the program's write has returned).
  std::vector<std::uint8_t> SentAfterLoad(std::size_t expected = 0) const {
    server.waitForMessages(loadMessages + expected, kPatience);
    return Commands(loadMessages);
  }
  Bytes LastSent(std::uint8_t command) const {
    const auto received = server.received();
    for (auto it = received.rbegin(); it != received.rend(); ++it)
      if ((*it)[0] == command) return *it;
    return {};
  }
};
