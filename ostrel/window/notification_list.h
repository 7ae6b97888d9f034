// The notification list on its page: one row per reporting object, selected
// while the object transmits, and the object slot of each row.
#pragma once

#include <vector>

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct NotificationList {
  explicit NotificationList(TForm1& form) : form_(form) {}
  static const WindowPart kPart;

  TListBox* ListBox_PermisosEnvio = nullptr;
  std::vector<int> NotifyRowObjects;  // the object slot of each listed row

  void ClearList();
  void ListNotifications();
  void ListBox_PermisosEnvioClick();

 private:
  TForm1& form_;
};
