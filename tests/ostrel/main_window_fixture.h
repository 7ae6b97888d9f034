// The shared fixture of the main window's tests.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ostrel/main_window.h"
#include "ostrel/startup.h"
#include "platform/vcl/testing/gui_test.h"
#include "tests/ostrel/plugin_project.h"
#include "tests/ostrel/unpaused_pipe.h"
#include "tests/support/scoped_pipe_folder.h"
#include "tests/support/scripted_pipe_server.h"

// The main window built as the entry point builds it, with the scripted peer as
// the plug-in on the real pipe, the pipe's pauses skipped, and the user-action
// helpers of GuiTest.
class MainWindowTest : public GuiTest {
 protected:
  static constexpr auto kPatience = std::chrono::seconds(10);
  static constexpr std::uint16_t kHiddenRunAddress = 0x1105;  // what the hidden run's peer sends

  void TearDown() override {
    delete form;
    server.stop();
    Startup().commandLine.clear();
    GuiTest::TearDown();
  }

  // Builds the window as the entry point does (the hidden run when asked) and
  // lets the message loop run until the loader has finished.
  void Start(const PluginProject& project, bool hiddenRun = false) {
    if (hiddenRun) {
      Startup().commandLine = "-dw";
      project.ServeHiddenRun(server, kHiddenRunAddress);
    } else {
      project.Serve(server);
    }
    server.start();
    form = new TForm1(nullptr, pipe);
    form->DoCreate();
    if (!form->Data().dwMode) form->Show();
    RunUntil([&] { return form->State().LoaderStarted && !form->State().loading; });
    loadMessages = server.received().size();
  }

  void RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Application->ProcessMessages();
      std::this_thread::yield();
    }
    ASSERT_TRUE(done());
  }

  std::vector<std::uint8_t> SentAfterLoad(std::size_t expected) const {
    server.waitForMessages(loadMessages + expected, kPatience);
    std::vector<std::uint8_t> codes;
    const auto received = server.received();
    for (std::size_t i = loadMessages; i < received.size(); ++i) codes.push_back(received[i][0]);
    return codes;
  }

  void AnswerPhysicalAddress(std::uint16_t address) {
    Bytes reply(kShortMessageSize, 0);
    reply[0] = CmdReply;
    reply[6] = address & 0xFF;
    reply[7] = address >> 8;
    server.answer(CmdGetPhysicalAddress, {reply});
  }

  // The plug-in answering the Debug page's download: the device's address, the
  // live connection's open with `openResult` (0 opened), and the echo of the
  // first 13 bytes of every live write; the close gets no answer, its read ends
  // with the next idle notice.
  void AnswerDownload(std::uint16_t address, std::uint8_t openResult) {
    AnswerPhysicalAddress(address);
    Bytes reply(kShortMessageSize, 0);
    reply[0] = CmdReply;
    reply[4] = openResult;
    server.answer(CmdOpenConnection, {reply});
    server.onMessage([](const Bytes& message) {
      if (message[0] != CmdWriteWindow && message[0] != CmdWriteControl)
        return std::vector<Bytes>{};
      return std::vector<Bytes>{Bytes(message.begin(), message.begin() + kEchoSize)};
    });
  }

  TComboBox& Combo(int n) {
    return *form->RequireComponent<TComboBox>("Combo" + std::to_string(n));
  }

  // Output 1 binary with its Byte script row ticked from its panel.
  TMemo& TickOutput1ByteScript() {
    Combo(1).SetItemIndex(1);
    user::ActivatePage(*form->PageControl, 0);
    form->ChannelControls.CopyControl(PanelFamily::BinaryOutputPanels, 0, 0)->SetVisible(true);
    TCheckBox* check = form->ChannelControls.RowCheck(project::RowFamily::BinaryOutput, 0, 3);
    check->SetVisible(true);
    user::Click(*check);
    return *form->ChannelControls.Copy<TMemo>(PanelFamily::ScriptGroupControls,
                                              ScriptMember::ByteMemo, 0);
  }

  bool Logged(const String& line) const {
    return form->exchangeLog.Memo1->Lines().IndexOf(line) >= 0;
  }

  ScopedPipeFolder folder;
  ScriptedPipeServer server;
  UnpausedPipe pipe;
  TForm1* form = nullptr;
  std::size_t loadMessages = 0;
};
