// The state of one run of the program that the load, the Save and the close
// share with the window: the edit flags, the compiler's check members and the
// loader's progress.
#pragma once

#include <cstdint>
#include <string>

#include "common/exchange_contract.h"
#include "ostrel/project/device_models.h"
#include "ostrel/session/baggage_folder.h"

namespace session {

inline constexpr const char* kWindowCaption = "KNX VESPRA";

struct EditFlags {
  std::uint8_t ProjectModified = 0;      // an object, type, block or model changed
  std::uint8_t ObjectNamesModified = 0;  // an object name may have changed
  std::uint8_t ChangeInProgress = 0;     // a type, block or model change is running
};

struct SessionState {
  EditFlags edits;
  std::string ScriptCheckName;    // the script being compiled
  std::string ScriptCheckResult;  // compiler::kScriptCheckFailed after a failed compile
  project::ModelCounts counts;
  // Code ticks object rows in bulk: the rows' click handler changes nothing.
  bool SuppressObjectEvents = false;
  // The channel-type combos are being set from the blob: no type change runs.
  bool LoadingChannelTypes = false;
  BaggageFolder baggage;

  bool ActivatedOnce = false;
  bool LoaderStarted = false;
  bool loading = false;         // the load is running: no close, no Save
  bool saving = false;          // the Save is checking or sending: no close
  bool downloading = false;     // the Debug page's download is writing: no close
  bool closeRequested = false;  // a close asked for meanwhile, carried out after
  bool exchangeEnded = false;   // the end of the exchange went out
  int exitStatus = 0;           // the process's; a failed hidden run sets it

  // An exchange with the plug-in is running that a close must wait for.
  bool exchangeRunning() const { return loading || saving || downloading; }
};

}  // namespace session
