// The modal dialog runner over the window tree and the message loop.
#include "platform/win32/dialog.h"

#include <map>

#include "platform/win32/message_loop.h"

namespace {
// State for one running dialog, kept from DialogBoxParamA until its loop ends; EndDialog sets
// ended and result, and the runner's ended check reads them.
struct RunningDialog {
  DLGPROC procedure;
  bool ended = false;
  INT_PTR result = 0;
};

// Running dialogs keyed by their window; a function-local static, so the map is built on first
// use.
std::map<HWND, RunningDialog>& RunningDialogs() {
  static std::map<HWND, RunningDialog> dialogs;
  return dialogs;
}

// Window procedure of every dialog window: it hands each message to the dialog's own procedure,
// and a window not in the map gets 0 without reaching any procedure.
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = RunningDialogs().find(window);
  if (found == RunningDialogs().end()) return 0;
  const INT_PTR handled = found->second.procedure(window, message, wParam, lParam);
  if (!handled && message == WM_CLOSE) SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  return handled;
}
}  // namespace

INT_PTR DialogBoxParamA(const DialogTemplate& resource, HWND parent, DLGPROC procedure,
                        LPARAM initParam) {
  // Fails with -1 before creating anything when there is no procedure or the given parent is not a
  // window.
  if (!procedure || (parent && !IsWindow(parent))) return -1;
  // WS_VISIBLE is stripped so the window stays hidden while WM_INITDIALOG sets it up.
  HWND dialog =
      CreateWindowObject(resource.caption, resource.style & ~WS_VISIBLE, parent, &DialogWindowProc);
  if (!dialog) return -1;
  RunningDialogs()[dialog] = RunningDialog{procedure};
  // The loop also stops when the entry is gone or the window was destroyed by other code, so a
  // dialog closed without EndDialog still returns to its caller.
  const auto ended = [dialog] {
    const auto found = RunningDialogs().find(dialog);
    return found == RunningDialogs().end() || found->second.ended || !IsWindow(dialog);
  };
  SendMessageA(dialog, WM_INITDIALOG, 0, initParam);
  // A procedure that calls EndDialog during WM_INITDIALOG ends the dialog without the window ever
  // being shown.
  if (!ended()) ShowWindow(dialog, SW_SHOW);
  RunMessageLoop(ended);
  // When the entry is gone, operator[] inserts a fresh one with result 0, which the erase below
  // removes again, so such a dialog returns 0.
  const INT_PTR result = RunningDialogs()[dialog].result;
  DestroyWindow(dialog);
  RunningDialogs().erase(dialog);
  return result;
}

// Only marks the dialog; its window is destroyed by DialogBoxParamA once the loop sees ended. A
// second call returns FALSE and keeps the first result.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  const auto found = RunningDialogs().find(dialog);
  if (found == RunningDialogs().end() || found->second.ended) return FALSE;
  found->second.ended = true;
  found->second.result = result;
  return TRUE;
}
