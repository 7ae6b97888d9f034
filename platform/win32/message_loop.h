// The GUI thread's message loop: posted messages first, then due timers as WM_TIMER.
// A modal dialog runs it until the dialog ends; other windows of the thread keep
// receiving their messages and timers meanwhile.
#pragma once

#include <functional>

#include "platform/win32/window.h"

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);

// A timer of the window that fires every interval ms (at least 1) as WM_TIMER with
// wParam = id. Setting an id again restarts it. Timer procedures are not supported:
// a non-null procedure fails with 0.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);

// Runs the loop, dispatching one message at a time, until finished() answers true
// (asked before each wait). Waits without spinning when nothing is due.
void RunMessageLoop(const std::function<bool()>& finished);

// Drops the queued messages and timers of a window that goes away.
void ForgetWindowMessages(HWND window);
