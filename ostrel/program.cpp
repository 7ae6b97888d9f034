// The start of the program: the hidden-run switch, the application, the forms in
// their fixed order (the main window first) and the message loop.
#include "ostrel/program.h"

#include <exception>

#include "common/settings.h"
#include "ostrel/main_window.h"
#include "ostrel/session/command_line.h"
#include "ostrel/startup.h"
#include "ostrel/window/custom_scene.h"
#include "ostrel/window/progress_form.h"
#include "ostrel/window/script_editor.h"
#include "platform/win32/pipe.h"
#include "platform/win32/process.h"
#include "platform/win32/starter.h"
#include "platform/win32/startup_heap.h"

int RunProgram(int argc, char** argv, const std::function<void()>& beforeLoop) {
  GrowHeapInLargeSteps();
  Startup().commandLine = session::CommandLineArguments(argc, argv);
  Startup().programPath = argc > 0 ? argv[0] : "";
  if (argc > 0) TakeProgramName(argv[0]);
  const bool hiddenRun = session::IsHiddenRun(Startup().commandLine);
  if (!hiddenRun) {
    // The plug-in's pipe dies with the tool that loaded it; the window must not stay behind.
    EndWithStarter();
    // The plug-in read the same environment and said what it refused.
    ReloadSettingsSaidByStarter();
  }
  // The hidden run's outside peer may be programming a device between two replies.
  const Settings settings = CurrentSettings();
  SetPipeClientGiveUp(hiddenRun ? settings.hiddenRunPipeGiveUpMs : settings.pipeGiveUpMs);
  TApplication application(argc, argv);
  int status = 0;
  try {
    Application->Initialize();
    Application->SetTitle("v1.3");
    // The hidden run never shows a window.
    Application->SetShowMainForm(!hiddenRun);
    Application->CreateForm(Form1);
    Application->CreateForm(VenProgress);
    Application->CreateForm(VEdicion);
    Application->CreateForm(Form2);
    if (beforeLoop) beforeLoop();
    Application->Run();
    // A failed hidden run ends the process with a failure status.
    if (Form1) status = Form1->State().exitStatus;
  } catch (const std::exception& e) {
    Application->ShowException(e);
  } catch (...) {
    // Whatever else was thrown still gets the exception box, without a message.
    Application->ShowException(Exception(""));
  }
  return status;
}
