// The object record view of the device blob.
#include "ostrel/project/device_blob.h"

#include <algorithm>
#include <cstring>

namespace project {

// A name field with no NUL gives all kNameFieldSize bytes; strnlen keeps the read from running
// into the bytes that follow.
std::string_view ObjectRecord::name() const {
  const auto* field = reinterpret_cast<const char*>(bytes_.data() + RecordOffset::Name);
  return {field, strnlen(field, kNameFieldSize)};
}

void ObjectRecord::setName(std::string_view text) {
  auto field = bytes_.subspan(RecordOffset::Name, kNameFieldSize);
  // The zero-fill comes first, so a shorter name leaves no old bytes behind it and the field ends
  // in NUL after the copied text.
  std::fill(field.begin(), field.end(), 0);
  const std::size_t length = std::min(text.size(), kMaxNameLength);
  std::copy_n(text.begin(), length, field.begin());
}

void ObjectRecord::claim(ObjectKey key) {
  bytes_[RecordOffset::Kind] = key.kind;
  bytes_[RecordOffset::SubKind] = key.subKind;
  bytes_[RecordOffset::Number] = key.number;
  // Only bytes 0..3 are written; the name, in-use, flags and class bytes keep what the slot held.
  bytes_[RecordOffset::Reserved] = 0;
}

void ObjectRecord::clear() { std::fill(bytes_.begin(), bytes_.end(), kFreeByte); }

}  // namespace project
