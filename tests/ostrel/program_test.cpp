// The program's start: the application and its forms in their order, and an
// exception that leaves the start, shown in the exception box.
#include "ostrel/program.h"

#include <stdexcept>

#include "ostrel/main_window.h"
#include "ostrel/window/custom_scene.h"
#include "ostrel/window/progress_form.h"
#include "ostrel/window/script_editor.h"
#include "platform/vcl/testing/gui_test.h"
#include "tests/ostrel/plugin_project.h"
#include "tests/support/scoped_pipe_folder.h"
#include "tests/support/scripted_pipe_server.h"

namespace {

class ProgramTest : public GuiTest {};

// RunProgram calls the lambda once the forms exist; Terminate ends the message loop so the run
// returns 0, and checked proves the lambda ran at all. The application must own exactly Form1,
// VenProgress, VEdicion and Form2 in that order, with Form1 as its main form.
TEST_F(ProgramTest, TheFormsAreMadeInTheirOrderWithTheMainWindowFirst) {
  ScopedPipeFolder folder;
  ScriptedPipeServer server;
  server.start();
  char program[] = "ostrel";
  char* argv[] = {program, nullptr};
  bool checked = false;
  EXPECT_EQ(RunProgram(1, argv,
                       [&] {
                         EXPECT_EQ(Application->Title(), "v1.3");
                         EXPECT_EQ(Application->MainForm(), Form1);
                         ASSERT_EQ(Application->ComponentCount(), 4);
                         const TComponent* forms[] = {Form1, VenProgress, VEdicion, Form2};
                         for (int i = 0; i < 4; ++i)
                           EXPECT_EQ(Application->Components(i), forms[i]) << i;
                         checked = true;
                         Application->Terminate();
                       }),
            0);
  EXPECT_TRUE(checked);
  server.stop();
}

TEST_F(ProgramTest, AnExceptionLeavingTheStartIsShownAndTheProgramEndsWithZero) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    const char* shown;
  };
  const Case cases[] = {
      {"the class library's", [] { throw Exception("Layout broken"); }, "Layout broken."},
      {"another standard one", [] { throw std::runtime_error("out of range"); }, "out of range."},
      {"not an exception class", [] { throw 42; }, ""},
  };
  // Each fault is thrown from the start. A message is shown with a full stop added, a value of no
  // exception class shows empty text, the box carries the title "v1.3" and the status stays 0. The
  // queued OK answers that single box.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedPipeFolder folder;
    ScriptedPipeServer server;  // the plug-in, so the window's pipe opens at once
    server.start();
    dialogs.ClearLog();
    dialogs.Answer(IDOK);
    char program[] = "ostrel";
    char* argv[] = {program, nullptr};

    EXPECT_EQ(RunProgram(1, argv, c.fault), 0);

    ASSERT_EQ(dialogs.Log().size(), 1u);
    EXPECT_EQ(dialogs.Log()[0].text, c.shown);
    EXPECT_EQ(dialogs.Log()[0].caption, "v1.3");
    server.stop();
  }
}

// The hidden run's outcome is the program's exit status, for whatever started it.
TEST_F(ProgramTest, TheHiddenRunEndsWithStatusOneWhenItFailedAndZeroWhenItSentTheImage) {
  // ServeHiddenRun sends the address low byte first, so 0x1105 goes out as 0x05 then 0x11. The
  // test expects 0xFFFF to end the run with status 1 and 0x1105 with 0; in both, the end of the
  // exchange is the last message the peer read.
  for (const std::uint16_t address : {std::uint16_t{0x1105}, std::uint16_t{0xFFFF}}) {
    SCOPED_TRACE(address);
    ScopedPipeFolder folder;
    ScriptedPipeServer::Options options;
    // A hidden run's peer sends no idle notices, just as ProgramRun::PeerOptions sets for it.
    options.idleNotices = false;
    ScriptedPipeServer server(options);
    PluginProject().ServeHiddenRun(server, address);
    server.start();
    char program[] = "ostrel";
    char hidden[] = "-dw";
    char* argv[] = {program, hidden, nullptr};

    EXPECT_EQ(RunProgram(2, argv), address == 0xFFFF ? 1 : 0);
    EXPECT_EQ(server.received().back()[0], CmdEndExchange);
    server.stop();
  }
}

}  // namespace
