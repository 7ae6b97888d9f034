// The Save: checks every visible script, then sends the configuration to the
// plug-in in a fixed order and closes the window.
#pragma once

#include <string>
#include <vector>

#include "ostrel/session/session.h"

namespace session {

inline constexpr const char* kConfirmChangesText =
    "By this change, communication object or group associations are removed or changed. "
    "Do you really want to continue?";
inline constexpr const char* kConfirmChangesCaption = "Caution";
inline constexpr const char* kUnreadDataText =
    "The device data could not be read from the ETS3 project, so the window shows an empty "
    "configuration. Saving it would overwrite the device's configuration in the project, so "
    "nothing is saved. Close with Cancel to leave the project unchanged.";
inline constexpr const char* kSendFailedText =
    "The configuration could not be sent to ETS3: writing to the plug-in failed. The window "
    "stays open.";
inline constexpr const char* kSaveCaption = "Save";

// True while a type, block or model change runs (no question then) or when the
// user answers Yes to the "Caution" question.
bool ConfirmObjectChanges(const EditFlags& edits, SessionWindow& window);

// Removes the trailing lines shorter than 2 characters; the first line stays.
void TrimScriptMemo(std::vector<std::string>& lines);

// Compiles every visible script memo of outputs 1..16 and reports whether all
// compiled. A failure inside one output's check counts as a failed check.
bool CheckVisibleScripts(Session& session);

// Save clicked: unless an exchange with the plug-in runs (or it is the hidden
// run), checks the scripts, sends the configuration and closes; a refused or
// failed Save leaves the window open, also when a close was asked for meanwhile.
void SaveAndClose(Session& session);

}  // namespace session
