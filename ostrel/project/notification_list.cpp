// The notification page's rows and the change a row makes.
#include "ostrel/project/notification_list.h"

#include "common/exchange_contract.h"

namespace project {

// Walks every one of the kObjectSlotCount slots in order, so the rows come out in table order; a
// slot becomes a row only if its record is notifiable, not free and not of the function block
// kind.
std::vector<int> NotificationSlots(DeviceBlob& blob) {
  std::vector<int> slots;
  for (std::size_t slot = 0; slot < kObjectSlotCount; ++slot) {
    const ObjectRecord record = blob.record(slot);
    if (record.objectClass() != ObjectClass::Notifiable || record.isFree()) continue;
    if (record.key().kind == kFunctionBlockKind) continue;
    slots.push_back(static_cast<int>(slot));
  }
  return slots;
}

void SetNotification(DeviceBlob& blob, NotifyMatrix& notify, int slot, bool on) {
  ObjectRecord record = blob.record(static_cast<std::size_t>(slot));
  notify.set(record.key(), on);
  const std::uint8_t flags = record.flags();
  // Only the transmit bit is switched: or-ing sets it and and-ing with its complement clears it,
  // so every other flag bit keeps its value.
  record.setFlags(on ? (flags | kTransmitFlag) : (flags & ~kTransmitFlag));
}

}  // namespace project
