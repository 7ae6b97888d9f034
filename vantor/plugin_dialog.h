// The plug-in's hidden modal dialog: it gives the run a window, a timer and a message
// loop, and stays hidden whatever shows it.
#pragma once

#include "platform/win32/window.h"
#include "vantor/plugin_run.h"

// Runs the dialog to its end; its result (kRunDone, kRunCancelled, kRunFailed,
// kRunRefused, or -1 when the dialog could not be created).
INT_PTR RunPluginDialog(HWND parent, const PluginRunSetup& setup);
