// The start-up load, in the order the window's parts depend on: the blob before
// everything, the object lists before the model layout, associations and flags
// last.
#include "ostrel/session/load_sequence.h"

#include <algorithm>

#include "ostrel/project/ets_exchange.h"
#include "ostrel/project/object_names.h"

namespace {

constexpr int kFullProgress = 100;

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

}  // namespace

void BuildNotifyMatrix(ProjectData& data, ProjectWindow& window) {
  data.notify.fill(true);
  for (std::size_t slot = 0; slot < kObjectSlotCount; ++slot) {
    const ObjectRecord record = data.blob.record(slot);
    if (record.inUse() == 1 && record.objectClass() == 1)
      data.notify.set(record.key(), (record.flags() & kTransmitFlag) != 0);
    window.PumpMessages();
  }
}

void RunLoader(Session& s) {
  s.state.loading = true;
  s.window.SetApplyEnabled(false);
  s.window.SetCancelEnabled(false);
  s.window.ClearLog();
  s.window.AppendLog("Connecting...");
  if (!s.state.baggage.usable()) s.window.AppendLog(MissingBaggageFolderMessage(s.state.baggage));
  s.window.Repaint();
  s.window.StepProgress();
  s.window.StepProgress();
  s.link.io.Pause(kLoaderStartPauseMs);
  s.data.blob.fillFree();

  if (s.data.dwMode) {
    s.link.Report("The hidden run is not available",
                  "this build does not make the device memory image; closing");
    s.state.closeRequested = true;
  } else {
    RunInteractiveLoad(s);
  }

  s.state.loading = false;
  s.window.SetApplyEnabled(true);
  s.window.SetCancelEnabled(true);
  if (s.state.closeRequested) s.window.CloseWindow();
}

void RunInteractiveLoad(Session& s) {
  SessionWindow& w = s.window;
  ClearEditFlags(s.state.edits);
  s.link.io.Pause(kBlobRequestPauseMs);
  w.StepProgress();
  w.StepProgress();
  LoadDeviceBlob(s);
  w.PumpMessages();
  w.StepProgress();

  w.ResetChannelCombos();
  w.Repaint();
  BuildNotifyMatrix(s.data, w);
  w.PumpMessages();
  w.StepProgress();
  LoadEtsObjectLists(s.data, s.link, w);
  w.PumpMessages();
  w.StepProgress();
  FillDefaultObjectNames(s.data.names);
  w.PumpMessages();
  w.Repaint();
  w.LoadModelCounts();
  w.PumpMessages();
  w.LayoutChannelCombos();
  w.PumpMessages();
  w.Repaint();
  LoadAssociationTable(s.data, s.link);
  w.PumpMessages();
  LoadObjectFlags(s.data, s.link);
  w.PumpMessages();
  w.StepProgress();

  w.SetProgressPosition(kFullProgress);
  w.EnableHints();
  w.HideProgressBar();
  w.SetPageControlEnabled(true);
  w.PumpMessages();
  // Filling the window fires its change handlers; those are not the user's edits.
  ClearEditFlags(s.state.edits);
  w.AdjustWindowWidth();
}
