// The one-shot load at start: the device blob, then the chain that fills the
// window, fetching the object lists, the associations and the flags between its
// steps.
#pragma once

#include "ostrel/project/project_data.h"
#include "ostrel/project/project_window.h"
#include "ostrel/session/session.h"

inline constexpr DWORD kLoaderStartPauseMs = 100;
inline constexpr DWORD kBlobRequestPauseMs = 50;

// The first tick of the loader: the log, the blob filled free, then the
// interactive load (or, in the hidden run, the end of the run). Apply and Cancel
// are off meanwhile, and a close asked for during the load is carried out after it.
void RunLoader(Session& session);

// The interactive load from the blob request to the editable window.
void RunInteractiveLoad(Session& session);

// Every object's notification choice: on, except for the notifiable objects in
// use whose flags do not transmit.
void BuildNotifyMatrix(ProjectData& data, ProjectWindow& window);
