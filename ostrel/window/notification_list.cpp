// The notification list: one row per reporting object, selected while the
// object transmits; a click toggles the object's choice. The page control's
// change handler fills it and moves the shared channel labels and background
// pictures to the channel page that opens.
#include "ostrel/project/notification_list.h"

#include <string>

#include "ostrel/main_window.h"

namespace {

std::string Layout() {
  return R"(object LabelNotificationTitle: TLabel
  Left = 16
  Top = 12
  Caption = 'NOTIFICATION EVENTS'
  Font.Style = [fsBold]
end
object LabelNotificationHint: TLabel
  Left = 16
  Top = 32
  Caption = '(Click to activate/deactivate the notification of each Object)'
end
object ListBox_PermisosEnvio: TListBox
  Left = 16
  Top = 56
  Width = 360
  Height = 400
  MultiSelect = True
  ExtendedSelect = False
  ItemHeight = 16
  Font.Name = 'Tahoma'
  Font.Height = -13
  OnClick = ListBox_PermisosEnvioClick
end
)";
}

const LayoutHandler<TForm1> kHandlers[] = {
    {"ListBox_PermisosEnvioClick", &TForm1::ListBox_PermisosEnvioClick},
};

void Bind(TForm1& form) {
  form.ListBox_PermisosEnvio = form.RequireComponent<TListBox>("ListBox_PermisosEnvio");
  form.PageControl->OnChange = [&form](TObject* sender) { form.PageControlChange(sender); };
}

// The pictures go first, so that the labels stay in front of them.
void MoveChannelBackdrop(TForm1& form, TTabSheet* page, int labels) {
  form.channelBackgrounds.Fondo->SetParent(page);
  form.channelBackgrounds.FondoFinal->SetParent(page);
  for (int channel = 0; channel < labels; ++channel)
    form.channelLabelBand.ChannelLabels[static_cast<std::size_t>(channel)]->SetParent(page);
}

void ListNotifications(TForm1& form) {
  // The names listed are those of the name edits.
  form.StoreChannelParameters();
  DeviceBlob& blob = form.Data().blob;
  form.NotifyRowObjects = NotificationSlots(blob);
  TListBox& list = *form.ListBox_PermisosEnvio;
  for (int slot : form.NotifyRowObjects) {
    const ObjectRecord record = blob.record(static_cast<std::size_t>(slot));
    const int row = list.Items().Add(std::string(record.name()));
    list.SetSelected(row, Transmits(form.Data().notify, record));
  }
}

}  // namespace

const WindowPart TForm1::kNotificationList{
    .parent = "Notification", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};

void TForm1::PageControlChange(TObject*) {
  ListBox_PermisosEnvio->Clear();
  NotifyRowObjects.clear();
  const TTabSheet* page = PageControl->ActivePage();
  if (page == Outputs) {
    MoveChannelBackdrop(*this, Outputs, kChannelCount);
    ScriptsLayout();
  } else if (page == Parameters) {
    MirrorParameterGroups();
    MoveChannelBackdrop(*this, Parameters, kChannelCount);
  } else if (page == Notification) {
    ListNotifications(*this);
  } else if (page == Scripts) {
    MoveChannelBackdrop(*this, Scripts, kOutputChannels);
    ScriptsLayout();
  }
}

// A click outside the rows listed changes nothing.
void TForm1::ListBox_PermisosEnvioClick(TObject*) {
  const int row = ListBox_PermisosEnvio->ItemIndex();
  if (row < 0 || row >= static_cast<int>(NotifyRowObjects.size())) return;
  SetNotification(Data().blob, Data().notify, NotifyRowObjects[row],
                  ListBox_PermisosEnvio->Selected(row));
}
