// One notification choice per possible object: on means the object transmits
// (bit 0x40 of its flags). Keys come from the blob, so they are checked.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ostrel/project/device_blob.h"
#include "ostrel/project/object_key.h"

namespace project {

class NotifyMatrix {
 public:
  NotifyMatrix() : choices_(kKeyTableSize, 0) {}

  // Nothing for a key outside [200][10][256].
  std::optional<bool> get(ObjectKey key) const {
    const auto index = FlatObjectIndex(key);
    if (!index) return std::nullopt;
    return choices_[*index] == 1;
  }
  void set(ObjectKey key, bool on) {
    if (const auto index = FlatObjectIndex(key)) choices_[*index] = on ? 1 : 0;
  }
  void fill(bool on) { choices_.assign(kKeyTableSize, on ? 1 : 0); }

 private:
  std::vector<std::uint8_t> choices_;
};

// Whether the object of `record` transmits: the user's notification choice where
// the matrix holds its key; an object whose key lies outside it (only a malformed
// blob or template has one) keeps its own transmit bit.
bool Transmits(const NotifyMatrix& notify, const ObjectRecord& record);

// Every object's notification choice from the blob: on, except for the
// notifiable objects in use whose flags do not transmit. `eachSlot` runs after
// each of the 256 slots, so the caller can keep the window responsive.
void BuildNotifyMatrix(DeviceBlob& blob, NotifyMatrix& notify,
                       const std::function<void()>& eachSlot = {});

}  // namespace project
