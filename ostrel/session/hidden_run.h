// The hidden run ("-dw"): an outside peer streams the device's data as six whole
// messages, the program builds the device memory image from it and sends every
// page in use back, one message per page, then ends the exchange. No window is
// shown.
#pragma once

#include "ostrel/session/session.h"

namespace session {

inline constexpr DWORD kHiddenRunSettlePauseMs = 10;
inline constexpr int kHiddenRunFailed = 1;

// Runs it from the blob request to the last page. Every failure is logged and
// sets the exit status to kHiddenRunFailed: a block that did not arrive whole or
// an image that could not be built sends no page (without a physical address the
// pages of the all-0xFF image go out), and a peer that has gone ends it at once.
// The caller closes the window afterwards.
void RunHidden(Session& session);

}  // namespace session
