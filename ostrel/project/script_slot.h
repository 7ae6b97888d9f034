// The script slots at the tail of the device blob: 22 records of an 8-byte
// header naming the owning object and 2,048 bytes of script source, and the
// operations on single slots. The used slots are an unbroken run from slot 0;
// at most 21 are used, so the last record always stays free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ostrel/project/blob_layout.h"
#include "ostrel/project/device_blob.h"
#include "ostrel/project/object_key.h"
#include "ostrel/project/object_range.h"
#include "ostrel/project/project_data.h"

namespace project {

inline constexpr std::size_t kScriptSlotSize = 2056;
inline constexpr std::size_t kScriptSlotRecords = 22;
inline constexpr int kMaxUsedScriptSlots = 21;
inline constexpr std::size_t kScriptTextSize = 2048;
// A zero byte ends every text, so a text keeps one byte of its area free.
inline constexpr std::size_t kMaxScriptTextLength = kScriptTextSize - 1;

// Fields of one slot record.
namespace ScriptSlotOffset {
inline constexpr std::size_t Kind = 0;  // 0xFF: a free slot
inline constexpr std::size_t SubKind = 1;
inline constexpr std::size_t Number = 2;
inline constexpr std::size_t ObjectSlot = 3;  // the owner's record in the object table
inline constexpr std::size_t Unset = 4;       // never written
inline constexpr std::size_t Range = 5;
inline constexpr std::size_t Variant = 6;
inline constexpr std::size_t Present = 7;
inline constexpr std::size_t Text = 8;
}  // namespace ScriptSlotOffset

static_assert(ScriptSlotOffset::Text + kScriptTextSize == kScriptSlotSize);
static_assert(BlobOffset::ScriptSlots + kScriptSlotSize * kScriptSlotRecords == kDeviceBlobSize);

inline constexpr std::uint8_t kScriptPresent = 1;

// The one-bit object owns two scripts, told apart by the variant: its
// power-on script is 1 and its bit script 0. Every other script is 1.
inline constexpr std::uint8_t kBitScriptVariant = 0;
inline constexpr std::uint8_t kValueScriptVariant = 1;

struct ScriptSlotKey {
  ObjectKey object;
  std::uint8_t variant = kValueScriptVariant;
  friend bool operator==(const ScriptSlotKey&, const ScriptSlotKey&) = default;
};

constexpr std::size_t ScriptSlotStart(std::size_t slot) {
  return BlobOffset::ScriptSlots + slot * kScriptSlotSize;
}

// Every header byte 0xFF, every text area zero.
void ClearScriptSlots(DeviceBlob& blob);

// The first of all 22 records, free or used, whose key bytes equal `key`;
// kNoSlot when none does.
std::uint16_t FindScriptSlot(const DeviceBlob& blob, ScriptSlotKey key);

// The length of the run of used slots from slot 0.
int UsedScriptSlots(const DeviceBlob& blob);
void CountScriptSlots(ProjectData& data);

// Stores `text` for `key`: over the text of a used slot with the key, else
// appended after the used run with the header of the owner's record in
// `range`. kNoSlot, with nothing written, when the run is full, the owner is
// missing or the text does not fit its area; never cuts a text.
std::uint16_t PutScriptSlot(ProjectData& data, ObjectRange range, ScriptSlotKey key,
                            std::string_view text);

// A slot's text up to its first zero byte, never past its record.
std::string_view ScriptSlotText(const DeviceBlob& blob, std::size_t slot);
bool ScriptSlotPresent(const DeviceBlob& blob, std::size_t slot);

}  // namespace project
