// Leaving the program: when a close may happen, and the end of the exchange that
// every close sends.
#pragma once

#include "ostrel/session/session.h"

namespace session {

// Whether the window may close now. During an exchange with the plug-in (the
// load, a template load, the Save, the download) it may not: the close is held,
// so the pipe is never closed in the middle of an exchange.
bool MayCloseNow(Session& session);

// Called when an exchange has ended: a close held for it is carried out now, as
// a close of the user's, unless another exchange still runs.
void CarryOutHeldClose(Session& session);

// Called when a Save refused: the window stays with the user's edits, and a close
// held during it is dropped.
void DropHeldClose(Session& session);

// The close handler's work: tells the plug-in the exchange is over (it then
// writes back what it received) and closes the pipe. Runs once per run.
void EndExchange(Session& session);

}  // namespace session
