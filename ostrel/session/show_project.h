// The steps that show the project in the window, the same for the start-up
// load, the template load and the hidden run; they differ only in where the
// project comes from.
#pragma once

#include "ostrel/session/session.h"

namespace session {

enum class ProjectSource {
  Plugin,    // the start-up load: the object lists, associations and flags are asked for
  Template,  // a template's blob: the object lists are asked for again, the rest stays
  Stream,    // the hidden run: everything came in the stream, and no window is shown
};

// Every page shows the blob in place, in the order the window's parts depend
// on: the pages reset, the notifications, the per-channel controls, the object
// lists, the pages filled with the model first, the scripts, then the object
// rows and their hints; a shown window ends open for editing and laid out.
void ShowProject(Session& session, ProjectSource source);

}  // namespace session
