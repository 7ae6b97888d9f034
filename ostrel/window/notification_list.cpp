// The notification list: one row per reporting object, selected while the
// object transmits; a click toggles the object's choice. The list is filled
// when its page opens.
#include "ostrel/window/notification_list.h"

#include <string>

#include "ostrel/main_window.h"
#include "ostrel/project/device_blob.h"
#include "ostrel/project/notification_list.h"
#include "ostrel/project/notify_matrix.h"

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
  form.notificationList.ListBox_PermisosEnvio =
      form.RequireComponent<TListBox>("ListBox_PermisosEnvio");
}

}  // namespace

const WindowPart NotificationList::kPart{
    .parent = "Notification", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};

void NotificationList::ClearList() {
  ListBox_PermisosEnvio->Clear();
  NotifyRowObjects.clear();
}

void NotificationList::ListNotifications() {
  // The names listed are those of the name edits.
  form_.channelSettings.StoreChannelParameters();
  project::DeviceBlob& blob = form_.Data().blob;
  NotifyRowObjects = project::NotificationSlots(blob);
  TListBox& list = *ListBox_PermisosEnvio;
  for (int slot : NotifyRowObjects) {
    const project::ObjectRecord record = blob.record(static_cast<std::size_t>(slot));
    const int row = list.Items().Add(std::string(record.name()));
    list.SetSelected(row, project::Transmits(form_.Data().notify, record));
  }
}

void TForm1::ListBox_PermisosEnvioClick(TObject*) { notificationList.ListBox_PermisosEnvioClick(); }

// A click outside the rows listed changes nothing.
void NotificationList::ListBox_PermisosEnvioClick() {
  const int row = ListBox_PermisosEnvio->ItemIndex();
  if (row < 0 || row >= static_cast<int>(NotifyRowObjects.size())) return;
  project::SetNotification(form_.Data().blob, form_.Data().notify, NotifyRowObjects[row],
                           ListBox_PermisosEnvio->Selected(row));
}
