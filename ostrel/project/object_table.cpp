// Object records: allocated by size range, found by key, freed with their
// group associations.
#include "ostrel/project/object_table.h"

namespace project {

namespace {

// Slots of `range` holding `key`, in ascending order; calls visit(slot, record)
// and stops when visit returns true.
template <typename Visit>
std::uint16_t ScanRange(DeviceBlob& blob, ObjectRange range, ObjectKey key, Visit visit) {
  // The bound is computed in int from first + count, so the range's last slot is checked too. A
  // visitor that returns false keeps the scan going, so such a visitor sees every matching record
  // and the scan returns kNoSlot.
  const ObjectRangeSlots slots = SlotsOf(range);
  for (std::uint16_t slot = slots.first; slot < slots.first + slots.count; ++slot) {
    ObjectRecord record = blob.record(slot);
    if (record.matches(key) && visit(slot, record)) return slot;
  }
  return kNoSlot;
}

// Scans the same slots as ScanRange but looks for a free record rather than a key. AllocateObject
// calls it only after no record of the key was found, so allocating never gives a key a second
// record.
std::uint16_t FirstFreeSlot(DeviceBlob& blob, ObjectRange range) {
  const ObjectRangeSlots slots = SlotsOf(range);
  for (std::uint16_t slot = slots.first; slot < slots.first + slots.count; ++slot)
    if (blob.record(slot).isFree()) return slot;
  return kNoSlot;
}

}  // namespace

// Flags are compared whole: a value that differs from both constants in any bit gives the plain
// class. For example, script flags in the range whose enum value is 1 give ScriptOneBit + 1.
std::uint8_t ObjectClassFor(ObjectRange range, std::uint8_t flags) {
  if (flags == kNotifiableObjectFlags) return ObjectClass::Notifiable;
  if (flags == kScriptObjectFlags)
    return static_cast<std::uint8_t>(ObjectClass::ScriptOneBit + static_cast<std::uint8_t>(range));
  return ObjectClass::Plain;
}

bool AllocateObject(DeviceBlob& blob, ObjectRange range, ObjectKey key, std::string_view name,
                    std::uint8_t flags) {
  // The key's existing record is reused first, so repeating an allocation takes no second slot.
  // Only a new key claims the lowest free slot of its range.
  std::uint16_t slot = FindObjectSlot(blob, range, key);
  if (slot == kNoSlot) {
    slot = FirstFreeSlot(blob, range);
    // A full range returns here with the blob untouched.
    if (slot == kNoSlot) return false;
    blob.record(slot).claim(key);
  }
  // Name, in-use byte, flags and class are written both for a found record and for a newly claimed
  // one, so an existing object takes on the new name and flags.
  SetObjectName(blob, slot, name);
  SetObjectInUse(blob, slot, 1);
  ObjectRecord record = blob.record(slot);
  record.setFlags(flags);
  record.setObjectClass(ObjectClassFor(range, flags));
  return true;
}

void DeleteObject(ProjectData& data, ObjectRange range, ObjectKey key) {
  // The visitor returns false, so every record of the key in the range is freed, not just the
  // first.
  ScanRange(data.blob, range, key, [&](std::uint16_t slot, ObjectRecord& record) {
    record.setInUse(0);
    record.clear();
    RemoveObjectAssociations(data, slot);
    return false;  // every duplicate goes
  });
}

void RemoveObjectAssociations(ProjectData& data, std::uint16_t slot) {
  // The list-B lookup uses slot + 1 (slot 0 looks up 1); a slot with no entry leaves the
  // associations unchanged.
  if (const auto entry = data.lists.indexB.find(slot + 1)) data.associations.removeObject(*entry);
}

void RenameObject(DeviceBlob& blob, ObjectKey key, std::string_view text) {
  // Unlike the range lookups, this scans the whole table from slot 0 and names only the first
  // match. Later duplicates keep their names, and an absent key changes nothing.
  for (std::size_t slot = 0; slot < kObjectSlotCount; ++slot) {
    ObjectRecord record = blob.record(slot);
    if (record.matches(key)) {
      record.setName(text);
      return;
    }
  }
}

// Out-of-table slots, kNoSlot included, are ignored, so a failed lookup's result can be passed in
// directly.
void SetObjectInUse(DeviceBlob& blob, std::uint16_t slot, std::uint8_t value) {
  if (slot < kObjectSlotCount) blob.record(slot).setInUse(value);
}

void SetObjectName(DeviceBlob& blob, std::uint16_t slot, std::string_view text) {
  if (slot < kObjectSlotCount) blob.record(slot).setName(text);
}

std::uint16_t FindObjectSlot(DeviceBlob& blob, ObjectRange range, ObjectKey key) {
  // A visitor that always returns true stops the scan at the first match.
  return ScanRange(blob, range, key, [](std::uint16_t, ObjectRecord&) { return true; });
}

bool ObjectExists(DeviceBlob& blob, ObjectRange range, ObjectKey key) {
  return FindObjectSlot(blob, range, key) != kNoSlot;
}

bool GetObjectName(DeviceBlob& blob, const ObjectNameTable& defaults, ObjectRange range,
                   ObjectKey key, std::string& output, bool useDefault) {
  // The default is set before the lookup, so on a miss the output keeps the default, or the
  // caller's string without useDefault, and false is returned.
  if (useDefault) output = std::string(defaults.lookup(key).substr(0, kMaxNameLength));
  const std::uint16_t slot = FindObjectSlot(blob, range, key);
  if (slot == kNoSlot) return false;
  ObjectRecord record = blob.record(slot);
  record.cutName(kMaxNameLength);
  output = std::string(record.name());
  return true;
}

}  // namespace project
