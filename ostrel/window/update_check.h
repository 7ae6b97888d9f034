// The update check on the bottom bar: its button, the timer that carries the
// check from one finished GET to the next, the HTTP client and the check's state.
#pragma once

#include <memory>

#include "ostrel/window/window_part.h"
#include "platform/http/nmhttp.h"
#include "platform/vcl/vcl.h"

class TForm1;
class Folder;
namespace session {
struct UpdateFile;
}

struct UpdateCheck {
  explicit UpdateCheck(TForm1& form) : form_(form) {}
  static const WindowPart kPart;

  TButton* Button6 = nullptr;
  TTimer* Timer5 = nullptr;
  TNMHTTP* NMHTTP1 = nullptr;
  bool UpdateInProgress = false;
  int UpdateDoneCount = -1;     // GETs of the running check that succeeded, minus one
  int UpdateStartedCount = -1;  // rows of the update table started, minus one
  bool UpdateTimerBusy = false;

  void Button6Click();
  void Timer5Timer();
  void NMHTTP1Success(TCmdType command);
  void NMHTTP1Failure(TCmdType command);
  // Stops a running check and removes the update program (the window's Cancel).
  void AbortUpdate();

 private:
  bool StartUpdateGet(const session::UpdateFile& file, unsigned bodyMode);
  void FinishUpdate();
  // Ends a check that does not start the update; every file it fetched goes.
  void EndUpdate();
  void RemoveUpdateFiles();

  TForm1& form_;
  // The baggage folder as the check's first GET opened and judged it: every file of
  // the check is written, verified, started and removed through it.
  std::shared_ptr<Folder> folder_;
};
