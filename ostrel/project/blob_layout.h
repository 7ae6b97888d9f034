// Byte layout of the device blob, of one object record inside it, and of the
// blocks that mirror ETS3's view of the objects. Every offset into these
// layouts is named here; code elsewhere uses the names.
#pragma once

#include <cstddef>

inline constexpr std::size_t kDeviceBlobSize = 54498;
inline constexpr std::size_t kObjectRecordSize = 32;
inline constexpr std::size_t kObjectSlotCount = 256;

// Top-level regions of the device blob.
namespace BlobOffset {
inline constexpr std::size_t ObjectTable = 0;
inline constexpr std::size_t ParameterArea = 8192;
inline constexpr std::size_t ChannelTypes =
    8192;  // one byte per channel: outputs 0..15, inputs 16..31
inline constexpr std::size_t ModelIndex = 8542;
inline constexpr std::size_t ScenesEnabled = 9042;
inline constexpr std::size_t SceneBlock = 9043;
inline constexpr std::size_t WorkingMode = 9265;
inline constexpr std::size_t ScriptSlots = 9266;
}  // namespace BlobOffset

static_assert(BlobOffset::ObjectTable + kObjectRecordSize * kObjectSlotCount ==
              BlobOffset::ParameterArea);

// Fields of one 32-byte object record.
namespace RecordOffset {
inline constexpr std::size_t Kind = 0;
inline constexpr std::size_t SubKind = 1;
inline constexpr std::size_t Number = 2;
inline constexpr std::size_t Reserved = 3;  // written 0 at allocation
inline constexpr std::size_t Name = 4;      // 25 bytes: at most 24 characters and a NUL
inline constexpr std::size_t InUse = 29;
inline constexpr std::size_t Flags = 30;
inline constexpr std::size_t Class = 31;
}  // namespace RecordOffset

inline constexpr std::size_t kNameFieldSize = 25;
inline constexpr std::size_t kMaxNameLength = 24;
inline constexpr std::size_t kPublishedNameLength = 22;  // names are cut so at publishing
static_assert(RecordOffset::Name + kNameFieldSize == RecordOffset::InUse);

inline constexpr unsigned char kFreeByte = 0xFF;  // a free record, an unset byte

// Flags bytes that decide an object's class at allocation.
inline constexpr unsigned char kNotifiableObjectFlags = 0x4F;
inline constexpr unsigned char kScriptObjectFlags = 0xD7;
inline constexpr unsigned char kTransmitFlag = 0x40;

// The ETS object lists: 512 entries of 25 bytes, each a NUL-terminated text.
inline constexpr std::size_t kListEntrySize = 25;
inline constexpr std::size_t kListEntryCount = 512;
inline constexpr std::size_t kListEntryTextLength = 24;  // byte 24 of an entry is kept 0
inline constexpr std::size_t kIndexedListEntries = 256;  // entries the index maps are built from
inline constexpr std::size_t kListNumberLimit = 2048;    // numbers 0..2047 are mapped

// The association table: 1,024 entries of an object reference and a group
// address, both 16-bit little-endian.
inline constexpr std::size_t kAssociationCount = 1024;
inline constexpr std::size_t kAssociationEntrySize = 4;
namespace AssociationOffset {
inline constexpr std::size_t Object = 0;
inline constexpr std::size_t GroupAddress = 2;
}  // namespace AssociationOffset
inline constexpr unsigned kFreeAssociation = 0xFFFF;

inline constexpr std::size_t kFlagTableSize = 256;
inline constexpr std::size_t kUsedTableSize = 256;
