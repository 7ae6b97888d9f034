// Single script slots: found by key, counted, written in place or appended.
#include "ostrel/project/script_slot.h"

#include <algorithm>

#include "ostrel/project/object_table.h"

namespace project {

namespace {

// The key is the Kind, SubKind, Number and Variant bytes. ObjectSlot, Range and Present are left
// out, so two slots of one object differ only by variant.
ScriptSlotKey KeyOf(const DeviceBlob& blob, std::size_t slot) {
  const std::size_t start = ScriptSlotStart(slot);
  return {{blob.at(start + ScriptSlotOffset::Kind), blob.at(start + ScriptSlotOffset::SubKind),
           blob.at(start + ScriptSlotOffset::Number)},
          blob.at(start + ScriptSlotOffset::Variant)};
}

// The rest of the area is zero-filled after the copy, so a shorter text written over a longer one
// leaves no old tail. The caller must keep the text within the area.
void WriteText(DeviceBlob& blob, std::size_t slot, std::string_view text) {
  auto area = blob.bytes.begin() +
              static_cast<std::ptrdiff_t>(ScriptSlotStart(slot) + ScriptSlotOffset::Text);
  const auto end = std::copy(text.begin(), text.end(), area);
  std::fill(end, area + kScriptTextSize, 0);
}

}  // namespace

void ClearScriptSlots(DeviceBlob& blob) {
  for (std::size_t slot = 0; slot < kScriptSlotRecords; ++slot) {
    const auto start = blob.bytes.begin() + static_cast<std::ptrdiff_t>(ScriptSlotStart(slot));
    std::fill(start, start + ScriptSlotOffset::Text, kFreeByte);
    std::fill(start + ScriptSlotOffset::Text, start + kScriptSlotSize, 0);
  }
}

std::uint16_t FindScriptSlot(const DeviceBlob& blob, ScriptSlotKey key) {
  for (std::size_t slot = 0; slot < kScriptSlotRecords; ++slot)
    if (KeyOf(blob, slot) == key) return static_cast<std::uint16_t>(slot);
  return kNoSlot;
}

// Stops at the first slot whose Kind byte is free. With slots 0 and 1 used and slot 2 free it
// returns 2, whatever the later slots hold.
int UsedScriptSlots(const DeviceBlob& blob) {
  int used = 0;
  while (used < static_cast<int>(kScriptSlotRecords) &&
         blob.at(ScriptSlotStart(static_cast<std::size_t>(used)) + ScriptSlotOffset::Kind) !=
             kFreeByte)
    ++used;
  return used;
}

void CountScriptSlots(ProjectData& data) { data.ScriptSlotCount = UsedScriptSlots(data.blob); }

std::uint16_t PutScriptSlot(ProjectData& data, ObjectRange range, ScriptSlotKey key,
                            std::string_view text) {
  // Recounts first, so a slot appended by an earlier call is seen as used.
  CountScriptSlots(data);
  if (text.size() > kMaxScriptTextLength) return kNoSlot;
  DeviceBlob& blob = data.blob;
  // Only the used run is searched for the key. A matching slot gets the new text and keeps its
  // header.
  for (int slot = 0; slot < data.ScriptSlotCount; ++slot) {
    if (KeyOf(blob, static_cast<std::size_t>(slot)) == key) {
      WriteText(blob, static_cast<std::size_t>(slot), text);
      return static_cast<std::uint16_t>(slot);
    }
  }
  // A missing owner and a full run both return before any byte is written.
  const std::uint16_t record = FindObjectSlot(blob, range, key.object);
  if (data.ScriptSlotCount >= kMaxUsedScriptSlots || record == kNoSlot) return kNoSlot;
  // Appends right after the used run: with a count of 3 the new record is slot 3. The stored count
  // is not raised here; the next recount picks the slot up.
  const auto slot = static_cast<std::size_t>(data.ScriptSlotCount);
  const std::size_t start = ScriptSlotStart(slot);
  blob.at(start + ScriptSlotOffset::Kind) = key.object.kind;
  blob.at(start + ScriptSlotOffset::SubKind) = key.object.subKind;
  blob.at(start + ScriptSlotOffset::Number) = key.object.number;
  blob.at(start + ScriptSlotOffset::ObjectSlot) = static_cast<std::uint8_t>(record);
  blob.at(start + ScriptSlotOffset::Range) = static_cast<std::uint8_t>(range);
  blob.at(start + ScriptSlotOffset::Variant) = key.variant;
  blob.at(start + ScriptSlotOffset::Present) = kScriptPresent;
  WriteText(blob, slot, text);
  return static_cast<std::uint16_t>(slot);
}

std::string_view ScriptSlotText(const DeviceBlob& blob, std::size_t slot) {
  const auto* area = reinterpret_cast<const char*>(blob.bytes.data() + ScriptSlotStart(slot) +
                                                   ScriptSlotOffset::Text);
  // The length runs to the first zero byte, or covers the whole area when it has none. The view
  // points into the blob.
  return {area, static_cast<std::size_t>(std::find(area, area + kScriptTextSize, '\0') - area)};
}

bool ScriptSlotPresent(const DeviceBlob& blob, std::size_t slot) {
  return blob.at(ScriptSlotStart(slot) + ScriptSlotOffset::Present) == kScriptPresent;
}

}  // namespace project
