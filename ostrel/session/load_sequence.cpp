// The start-up load, in the order the window's parts depend on: the blob before
// everything, the object lists before the model layout, associations and flags
// last.
#include "ostrel/session/load_sequence.h"

#include <algorithm>

#include "ostrel/session/close_sequence.h"
#include "ostrel/session/hidden_run.h"
#include "ostrel/session/show_project.h"

namespace session {
namespace {

void LoadDeviceBlob(Session& s) {
  PipeMessage message(CmdGetBlob);
  const std::size_t length = s.link.Exchange(message, 0);
  s.window.PumpMessages();
  s.window.Repaint();
  // Only a whole reply message counts; anything shorter was cut or is another message.
  s.data.loaded.blob =
      s.link.ReplyHoldsBlock(length, kPipeMessageSize - PipeOffset::Payload, "Blob");
  if (!s.data.loaded.blob) return;
  std::copy_n(message.payload().begin(), kDeviceBlobSize, s.data.blob.bytes.begin());
  s.window.AppendLog("Blob OK");
}

void ClearEditFlags(EditFlags& edits) {
  edits.ProjectModified = 0;
  edits.ObjectNamesModified = 0;
}

// From the blob request to the editable window.
void FillWindowFromPlugin(Session& s) {
  SessionWindow& w = s.window;
  ClearEditFlags(s.state.edits);
  s.link.io.Pause(kBlobRequestPauseMs);
  w.StepProgress();
  w.StepProgress();
  LoadDeviceBlob(s);
  w.PumpMessages();
  w.StepProgress();

  ShowProject(s, ProjectSource::Plugin);
  // Filling the window fires its change handlers; those are not the user's edits.
  ClearEditFlags(s.state.edits);
}

// Apply and Cancel are off while a load runs, and a close is held.
void BeginLoad(Session& s) {
  s.state.loading = true;
  s.window.SetApplyEnabled(false);
  s.window.SetCancelEnabled(false);
}

void EndLoad(Session& s) {
  s.state.loading = false;
  s.window.SetApplyEnabled(true);
  s.window.SetCancelEnabled(true);
  CarryOutHeldClose(s);
}

}  // namespace

void LoadFromPlugin(Session& s) {
  BeginLoad(s);
  s.window.ClearLog();
  s.window.AppendLog("Connecting...");
  if (!s.state.baggage.usable()) s.window.AppendLog(MissingBaggageFolderMessage(s.state.baggage));
  s.window.RepaintLog();
  s.window.StepProgress();
  s.window.StepProgress();
  s.link.io.Pause(kLoaderStartPauseMs);
  s.data.blob.fillFree();

  if (s.data.dwMode) {
    RunHidden(s);
    s.state.closeRequested = true;
  } else {
    FillWindowFromPlugin(s);
  }
  EndLoad(s);
}

void LoadFromTemplate(Session& s) {
  BeginLoad(s);
  ShowProject(s, ProjectSource::Template);
  s.state.edits.ObjectNamesModified = 0;
  // The next Save publishes the objects and associations of the template.
  s.state.edits.ProjectModified = 1;
  EndLoad(s);
}

}  // namespace session
