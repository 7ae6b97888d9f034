// The one-shot load at start: the device blob, then the chain that fills the
// window, fetching the object lists, the associations and the flags between its
// steps.
#pragma once

#include "ostrel/session/session.h"

namespace session {

// The pauses the load leaves the plug-in before its first request and before
// asking for the blob.
inline constexpr DWORD kLoaderStartPauseMs = 100;
inline constexpr DWORD kBlobRequestPauseMs = 50;

// The loader's first tick: the log, the blob filled free, then the load of the
// device's configuration from the plug-in into the window (or the hidden run,
// which closes the window at its end). Apply and Cancel are off meanwhile, and a close asked
// for during the load is carried out after it.
void LoadFromPlugin(Session& session);

// The window rebuilt from a blob a template has just put in place: the object
// lists asked for again and every page filled; the associations and flags of
// the start stay. The configuration counts as modified, so the next Save
// publishes it. A close asked for meanwhile is carried out after it.
void LoadFromTemplate(Session& session);

}  // namespace session
