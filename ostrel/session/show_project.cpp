// The one list of steps that shows the project in the window, with the
// feedback a shown window gives between them.
#include "ostrel/session/show_project.h"

#include "ostrel/project/ets_exchange.h"
#include "ostrel/project/object_names.h"

namespace session {
namespace {

constexpr const char* kLoadingCaption = "Loading.................";

void LoadObjectLists(Session& s) {
  s.window.SetCaption(kLoadingCaption);
  s.window.SetBusyCursor(true);
  s.window.Repaint();
  project::LoadEtsObjectLists(s.data, s.link);
  s.window.SetBusyCursor(false);
  s.window.SetCaption(kWindowCaption);
  s.window.PumpMessages();
}

}  // namespace

void ShowProject(Session& s, ProjectSource source) {
  SessionWindow& w = s.window;
  const bool shown = source != ProjectSource::Stream;
  // The hidden run handles no window events while it works.
  const auto pump = [&w, shown] {
    if (shown) w.PumpMessages();
  };
  const auto settle = [&] {
    pump();
    if (shown) w.Repaint();
  };

  w.ResetPages();
  if (shown) w.Repaint();
  project::BuildNotifyMatrix(s.data.blob, s.data.notify, pump);
  w.BuildChannelPanels();
  pump();
  w.StepProgress();
  if (shown) {
    LoadObjectLists(s);
    pump();
    w.StepProgress();
  }
  project::FillDefaultObjectNames(s.data.names);
  settle();
  project::LoadModelCounts(s.data.blob.at(project::BlobOffset::ModelIndex), s.state.counts);
  w.FillPages();
  pump();
  w.LoadScripts();
  w.LoadObjectRows();
  settle();
  if (source == ProjectSource::Plugin) {
    project::LoadAssociationTable(s.data, s.link);
    pump();
    project::LoadObjectFlags(s.data, s.link);
    pump();
  }
  w.RefreshObjectRows();
  w.StepProgress();
  w.CompleteProgress();
  if (!shown) return;
  w.ShowEditable();
  pump();
  w.LayOutWindow();
}

}  // namespace session
