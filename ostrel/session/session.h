// One run of the program as the sequences see it: the project data, the pipe,
// the shared state and the window.
#pragma once

#include "ostrel/project/pipe_link.h"
#include "ostrel/project/project_data.h"
#include "ostrel/session/session_state.h"
#include "ostrel/session/session_window.h"

namespace session {

struct Session {
  project::ProjectData& data;
  project::PipeLink& link;
  SessionState& state;
  SessionWindow& window;
};

}  // namespace session
