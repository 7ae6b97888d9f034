// Leaving the program.
#include "ostrel/session/close_sequence.h"

#include "platform/win32/handles.h"

namespace session {

bool MayCloseNow(Session& s) {
  if (!s.state.exchangeRunning()) return true;
  // The close is remembered; CarryOutHeldClose performs it once the exchange ends.
  s.state.closeRequested = true;
  return false;
}

void CarryOutHeldClose(Session& s) {
  // While another exchange runs, the flag stays set for a later call.
  if (!s.state.closeRequested || s.state.exchangeRunning()) return;
  // Cleared before CloseWindow, so the held close is carried out once.
  s.state.closeRequested = false;
  s.window.CloseWindow();
}

void DropHeldClose(Session& s) { s.state.closeRequested = false; }

void EndExchange(Session& s) {
  // The flag makes repeated calls do nothing after the first.
  if (s.state.exchangeEnded) return;
  s.state.exchangeEnded = true;
  PipeMessage message(CmdEndExchange);
  s.link.Exchange(message);
  // The handle is then marked invalid so it is never closed twice.
  if (s.link.handle != INVALID_HANDLE_VALUE) CloseHandle(s.link.handle);
  s.link.handle = INVALID_HANDLE_VALUE;
}

}  // namespace session
