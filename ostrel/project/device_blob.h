// The device's whole configuration as the ETS3 project keeps it, and a view of
// one object record inside its object table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ostrel/project/blob_layout.h"
#include "ostrel/project/object_key.h"

namespace project {

// One 32-byte record of the object table, viewed in place.
class ObjectRecord {
 public:
  explicit ObjectRecord(std::span<std::uint8_t, kObjectRecordSize> bytes) : bytes_(bytes) {}

  bool isFree() const { return bytes_[RecordOffset::Kind] == kFreeByte; }
  ObjectKey key() const {
    return {bytes_[RecordOffset::Kind], bytes_[RecordOffset::SubKind],
            bytes_[RecordOffset::Number]};
  }
  // The kind first: a scan for a key passes mostly records of other kinds.
  bool matches(ObjectKey key) const {
    return bytes_[RecordOffset::Kind] == key.kind && !isFree() &&
           bytes_[RecordOffset::SubKind] == key.subKind &&
           bytes_[RecordOffset::Number] == key.number;
  }

  // The name up to its NUL, never past the 25-byte field.
  std::string_view name() const;
  // Zero-fills the name field, then writes at most 24 bytes of `text`.
  void setName(std::string_view text);
  // Ends the name at `length` bytes (the record keeps the bytes after the NUL).
  void cutName(std::size_t length) { bytes_[RecordOffset::Name + length] = 0; }

  std::uint8_t inUse() const { return bytes_[RecordOffset::InUse]; }
  void setInUse(std::uint8_t value) { bytes_[RecordOffset::InUse] = value; }
  std::uint8_t flags() const { return bytes_[RecordOffset::Flags]; }
  void setFlags(std::uint8_t value) { bytes_[RecordOffset::Flags] = value; }
  std::uint8_t objectClass() const { return bytes_[RecordOffset::Class]; }
  void setObjectClass(std::uint8_t value) { bytes_[RecordOffset::Class] = value; }

  // Makes the record hold `key` (bytes 0..3).
  void claim(ObjectKey key);
  void clear();  // 32 bytes of 0xFF: a free record

  std::span<std::uint8_t, kObjectRecordSize> bytes() const { return bytes_; }

 private:
  std::span<std::uint8_t, kObjectRecordSize> bytes_;
};

struct DeviceBlob {
  std::array<std::uint8_t, kDeviceBlobSize> bytes{};

  DeviceBlob() { fillFree(); }
  void fillFree() { bytes.fill(kFreeByte); }

  // slot must be below kObjectSlotCount.
  ObjectRecord record(std::size_t slot) {
    return ObjectRecord(std::span<std::uint8_t, kObjectRecordSize>(
        bytes.data() + BlobOffset::ObjectTable + slot * kObjectRecordSize, kObjectRecordSize));
  }

  std::uint8_t& at(std::size_t offset) { return bytes[offset]; }
  std::uint8_t at(std::size_t offset) const { return bytes[offset]; }
};

}  // namespace project
