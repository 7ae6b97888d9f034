// The dialog's message handling: the run starts at WM_INITDIALOG and is polled on
// every tick of its 1 ms timer.
#include "vantor/plugin_dialog.h"

#include <memory>

#include "platform/win32/dialog.h"
#include "platform/win32/message_loop.h"

namespace {

constexpr UINT_PTR kPollTimer = 1;
// Windows raises periods below its minimum of about 10 ms, so ticks come roughly that often.
constexpr UINT kPollMilliseconds = 1;
// No WS_VISIBLE: the dialog is never meant to appear.
constexpr DWORD kDialogStyle = WS_CHILD | DS_CENTER | DS_SETFONT;

// Lives on RunPluginDialog's stack, which outlasts the modal loop; the window keeps a pointer to
// it in GWLP_USERDATA.
struct DialogState {
  const PluginRunSetup* setup;
  std::unique_ptr<PluginRun> run;
};

// Null for messages before WM_INITDIALOG stores the pointer; those get default handling.
DialogState* StateOf(HWND dialog) {
  return reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
}

// The timer is killed first so no tick polls a run whose result is already given.
void EndRun(HWND dialog, INT_PTR result) {
  KillTimer(dialog, kPollTimer);
  EndDialog(dialog, result);
}

// A failed start ends the dialog before any timer is set; the run object stays until WM_DESTROY.
void OnInitDialog(HWND dialog, DialogState& state) {
  state.run = std::make_unique<PluginRun>(*state.setup, dialog);
  if (const auto failed = state.run->start()) {
    EndDialog(dialog, *failed);
    return;
  }
  SetTimer(dialog, kPollTimer, kPollMilliseconds, nullptr);
}

void OnTimer(HWND dialog, DialogState& state) {
  // Hidden on every tick, whatever may have shown it.
  ShowWindow(dialog, SW_HIDE);
  if (!state.run) return;
  if (const auto result = state.run->tick()) EndRun(dialog, *result);
}

// Closing the dialog ends the run at once, as a Cancel does: nothing is written back.
void OnClose(HWND dialog, DialogState& state) {
  if (state.run) state.run->close();
  LogError(state.setup->trace, kTraceLevel,
           "The plug-in dialog was closed; nothing is written back");
  EndRun(dialog, kRunCancelled);
}

INT_PTR PluginDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* state = reinterpret_cast<DialogState*>(lParam);
    SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
    OnInitDialog(dialog, *state);
    return TRUE;
  }
  DialogState* state = StateOf(dialog);
  if (state == nullptr) return FALSE;
  switch (message) {
    case WM_TIMER:
      if (wParam == kPollTimer) OnTimer(dialog, *state);
      return TRUE;
    case WM_SHOWWINDOW:
      if (wParam) ShowWindow(dialog, SW_HIDE);
      return TRUE;
    case WM_CLOSE:
      OnClose(dialog, *state);
      return TRUE;
    // Every way out passes here, so the program is ended and the pipe closed even after Cancel or
    // a finished run.
    case WM_DESTROY:
      if (state->run) state->run->close();
      state->run.reset();
      return TRUE;
    case WM_COMMAND:
      // Cancel leaves closing the run to WM_DESTROY.
      if (LOWORD(wParam) == IDCANCEL) EndRun(dialog, kRunCancelled);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR RunPluginDialog(HWND parent, const PluginRunSetup& setup) {
  DialogState state{&setup, nullptr};
  const DialogTemplate resource{kDialogStyle, ""};
  return DialogBoxParamA(resource, parent, PluginDialogProcedure, reinterpret_cast<LPARAM>(&state));
}
