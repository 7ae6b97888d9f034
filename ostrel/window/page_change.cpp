// The page control's change: the page that opens is brought up to date. The
// channel pages take the shared channel labels and background pictures, and
// the notification list is filled afresh.
#include "ostrel/main_window.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/window/parameter_groups.h"
#include "ostrel/window/window_part.h"

namespace {

void Bind(TForm1& form) {
  form.PageControl->OnChange = [&form](TObject* sender) { form.PageControlChange(sender); };
}

// The pictures go first, so that the labels stay in front of them.
void MoveChannelBackdrop(TForm1& form, TTabSheet* page, int labels) {
  form.channelBackgrounds.Fondo->SetParent(page);
  form.channelBackgrounds.FondoFinal->SetParent(page);
  for (int channel = 0; channel < labels; ++channel)
    form.channelLabelBand.ChannelLabels[static_cast<std::size_t>(channel)]->SetParent(page);
}

}  // namespace

const WindowPart TForm1::kPageChange{.bind = &Bind};

void TForm1::PageControlChange(TObject*) {
  notificationList.ClearList();
  const TTabSheet* page = PageControl->ActivePage();
  if (page == Outputs) {
    MoveChannelBackdrop(*this, Outputs, project::kChannelCount);
    outputScriptMemos.ScriptsLayout();
  } else if (page == Parameters) {
    MirrorParameterGroups(ChannelControls);
    MoveChannelBackdrop(*this, Parameters, project::kChannelCount);
  } else if (page == Notification) {
    notificationList.ListNotifications();
  } else if (page == Scripts) {
    MoveChannelBackdrop(*this, Scripts, project::kOutputChannels);
    outputScriptMemos.ScriptsLayout();
  }
}
