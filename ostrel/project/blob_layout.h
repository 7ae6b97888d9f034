// Byte layout of the device blob, of one object record inside it, and of the
// blocks that mirror ETS3's view of the objects. Every offset into these
// layouts is named here or, where the plug-in shares it, in the exchange
// contract; code elsewhere uses the names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/exchange_contract.h"

namespace project {

inline constexpr std::size_t kObjectRecordSize = 32;
inline constexpr std::size_t kObjectSlotCount = 256;

// Top-level regions of the device blob.
namespace BlobOffset {
inline constexpr std::size_t ObjectTable = 0;
inline constexpr std::size_t ParameterArea = 8192;
inline constexpr std::size_t ChannelTypes =
    8192;  // one byte per channel: outputs 0..15, inputs 16..31
inline constexpr std::size_t OutputModes = 8242;  // one byte per output: 0 normally open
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

// The class byte of an object record. A notifiable object's transmit bit is the
// user's notification choice; a script object's class is ScriptOneBit plus its
// ObjectRange.
namespace ObjectClass {
inline constexpr std::uint8_t Plain = 0;
inline constexpr std::uint8_t Notifiable = 1;
inline constexpr std::uint8_t ScriptOneBit = 3;
inline constexpr std::uint8_t ScriptOneByte = 4;
inline constexpr std::uint8_t ScriptFourBit = 5;
inline constexpr std::uint8_t ScriptTwoByte = 6;
}  // namespace ObjectClass

// The ETS object lists (their entry layout is in the exchange contract).
inline constexpr std::size_t kIndexedListEntries = 256;  // entries the index maps are built from
inline constexpr std::size_t kListNumberLimit = 2048;    // numbers 0..2047 are mapped

inline constexpr std::size_t kFlagTableSize = 256;
inline constexpr std::size_t kUsedTableSize = 256;

}  // namespace project
