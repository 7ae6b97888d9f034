// The operations with which the window allocates, names, finds and deletes the
// device's communication objects in the object table of the blob.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ostrel/project/device_blob.h"
#include "ostrel/project/object_key.h"
#include "ostrel/project/object_range.h"
#include "ostrel/project/project_data.h"

namespace project {

inline constexpr std::uint16_t kNoSlot = 0xFFFF;

// The class byte an object gets from its range and flags: 1 for the reporting
// flags 0x4F, range + 3 for the script flags 0xD7, else 0.
std::uint8_t ObjectClassFor(ObjectRange range, std::uint8_t flags);

// Makes `key` an object in use of `range` with `name` and `flags`; an existing
// record of the key is updated in place. False when the range is full.
bool AllocateObject(DeviceBlob& blob, ObjectRange range, ObjectKey key, std::string_view name,
                    std::uint8_t flags);

// Frees every record of `key` in `range`, with the group associations of each.
void DeleteObject(ProjectData& data, ObjectRange range, ObjectKey key);

// Frees the associations of the object in `slot` (its list-B entry's). An object
// without a list-B entry has none to free.
void RemoveObjectAssociations(ProjectData& data, std::uint16_t slot);

// Names the first record of `key` anywhere in the table (cut to 24 bytes).
void RenameObject(DeviceBlob& blob, ObjectKey key, std::string_view text);

void SetObjectInUse(DeviceBlob& blob, std::uint16_t slot, std::uint8_t value);
void SetObjectName(DeviceBlob& blob, std::uint16_t slot, std::string_view text);

// The first slot of `key` in `range`, or kNoSlot.
std::uint16_t FindObjectSlot(DeviceBlob& blob, ObjectRange range, ObjectKey key);
bool ObjectExists(DeviceBlob& blob, ObjectRange range, ObjectKey key);

// With `useDefault` the output starts as the key's default text. When the key is
// in its range, its record's name is ended at 24 bytes (byte 28 := 0) and becomes
// the output; returns whether it was found.
bool GetObjectName(DeviceBlob& blob, const ObjectNameTable& defaults, ObjectRange range,
                   ObjectKey key, std::string& output, bool useDefault);

}  // namespace project
