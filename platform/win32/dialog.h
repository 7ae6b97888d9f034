// Modal dialogs: the runner creates the dialog window, sends WM_INITDIALOG, shows
// it and runs the message loop until EndDialog, then destroys it (WM_DESTROY).
#pragma once

#include <string>

#include "platform/win32/window.h"

using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_CENTER = 0x0800;

// What the runner needs of a dialog resource.
struct DialogTemplate {
  DWORD style;
  std::string caption;
};

// Runs the dialog modally and returns the result given to EndDialog; -1 when the
// dialog cannot be created (a parent that is not a window). A procedure that
// leaves WM_CLOSE unhandled (returns FALSE) gets WM_COMMAND IDCANCEL for it.
INT_PTR DialogBoxParamA(const DialogTemplate& resource, HWND parent, DLGPROC procedure,
                        LPARAM initParam);
// Ends the dialog's loop with result; FALSE for a window that is not a running dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);
