// The start-up load, in the order the window's parts depend on: the blob before
// everything, the object lists before the model layout, associations and flags
// last.
#include "ostrel/session/load_sequence.h"

#include <algorithm>

#include "ostrel/project/ets_exchange.h"
#include "ostrel/project/object_names.h"
#include "ostrel/session/close_sequence.h"
#include "ostrel/session/hidden_run.h"

namespace session {
namespace {

constexpr const char* kLoadingCaption = "Loading.................";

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

void LoadObjectLists(Session& s) {
  s.window.SetCaption(kLoadingCaption);
  s.window.SetBusyCursor(true);
  s.window.Repaint();
  LoadEtsObjectLists(s.data, s.link);
  s.window.SetBusyCursor(false);
  s.window.SetCaption(kWindowCaption);
  s.window.PumpMessages();
}

void ClearEditFlags(EditFlags& edits) {
  edits.ProjectModified = 0;
  edits.ObjectNamesModified = 0;
}

// The object lists asked for again and the pages filled from the blob.
void FillPagesFromBlob(Session& s) {
  SessionWindow& w = s.window;
  LoadObjectLists(s);
  w.PumpMessages();
  w.StepProgress();
  FillDefaultObjectNames(s.data.names);
  w.PumpMessages();
  w.Repaint();
  LoadModelCounts(s.data.blob.at(BlobOffset::ModelIndex), s.state.counts);
  w.FillPages();
  w.PumpMessages();
  w.LoadScripts();
  w.LoadObjectRows();
  w.PumpMessages();
  w.Repaint();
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

  w.ResetPages();
  w.Repaint();
  BuildNotifyMatrix(s.data.blob, s.data.notify, [&w] { w.PumpMessages(); });
  w.BuildChannelPanels();
  w.PumpMessages();
  w.StepProgress();
  FillPagesFromBlob(s);
  LoadAssociationTable(s.data, s.link);
  w.PumpMessages();
  LoadObjectFlags(s.data, s.link);
  w.PumpMessages();
  w.RefreshObjectRows();
  w.StepProgress();

  w.CompleteProgress();
  w.ShowEditable();
  w.PumpMessages();
  // Filling the window fires its change handlers; those are not the user's edits.
  ClearEditFlags(s.state.edits);
  w.LayOutWindow();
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
  s.window.Repaint();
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
  SessionWindow& w = s.window;
  BeginLoad(s);
  w.ResetPages();
  BuildNotifyMatrix(s.data.blob, s.data.notify, [&w] { w.PumpMessages(); });
  w.PumpMessages();
  w.StepProgress();
  FillPagesFromBlob(s);
  w.RefreshObjectRows();
  w.ShowEditable();
  w.LayOutWindow();
  s.state.edits.ObjectNamesModified = 0;
  // The next Save publishes the objects and associations of the template.
  s.state.edits.ProjectModified = 1;
  EndLoad(s);
}

}  // namespace session
