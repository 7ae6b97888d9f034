// Leaving the program: when a close may happen, and the end of the exchange that
// every close sends.
#pragma once

#include "ostrel/session/session.h"

namespace session {

// Whether the window may close now. During the load or the Save it may not: the
// close is remembered and carried out when they end, so the pipe is never closed
// in the middle of an exchange.
bool MayCloseNow(Session& session);

// The close handler's work: tells the plug-in the exchange is over (it then
// writes back what it received) and closes the pipe. Runs once per run.
void EndExchange(Session& session);

}  // namespace session
