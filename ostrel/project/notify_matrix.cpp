// The notification choices as the blob's object table gives them.
#include "ostrel/project/notify_matrix.h"

namespace project {

void BuildNotifyMatrix(DeviceBlob& blob, NotifyMatrix& notify,
                       const std::function<void()>& eachSlot) {
  // Everything starts on, so a key that has no notifiable record in use reads as transmitting.
  notify.fill(true);
  for (std::size_t slot = 0; slot < kObjectSlotCount; ++slot) {
    const ObjectRecord record = blob.record(slot);
    if (record.inUse() == 1 && record.objectClass() == ObjectClass::Notifiable)
      notify.set(record.key(), (record.flags() & kTransmitFlag) != 0);
    // Runs once for every slot, including the slots skipped above.
    if (eachSlot) eachSlot();
  }
}

bool Transmits(const NotifyMatrix& notify, const ObjectRecord& record) {
  // A key outside the matrix falls back to the record's own transmit bit.
  return notify.get(record.key()).value_or((record.flags() & kTransmitFlag) != 0);
}

}  // namespace project
