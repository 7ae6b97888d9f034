// The notification page's rows: the reporting objects of the table, one row
// each, and the choice a row sets for its object.
#pragma once

#include <vector>

#include "ostrel/project/device_blob.h"
#include "ostrel/project/notify_matrix.h"

namespace project {

// The slots of the notifiable objects, in table order, without free records and
// function blocks (whose choice follows their flags only).
std::vector<int> NotificationSlots(DeviceBlob& blob);

// The object of `slot` transmits or not: its choice and bit 0x40 of its flags.
void SetNotification(DeviceBlob& blob, NotifyMatrix& notify, int slot, bool on);

}  // namespace project
