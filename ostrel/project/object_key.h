// The key that names a communication object, (kind, sub-kind, number), and the
// flat index into the tables kept per possible object (default names, notify
// choices). Keys come from outside data, so every table lookup checks them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace project {

struct ObjectKey {
  std::uint8_t kind = 0;
  std::uint8_t subKind = 0;
  std::uint8_t number = 0;
  friend bool operator==(const ObjectKey&, const ObjectKey&) = default;
};

// Kinds the program creates.
inline constexpr std::uint8_t kChannelKind =
    4;  // sub-kind 1 outputs, 2 inputs, 3 blinds, 4 fan coils
inline constexpr std::uint8_t kFunctionBlockKind = 152;  // sub-kind = function group
inline constexpr std::uint8_t kValveKind = 153;

// Shape of the per-object tables: [200][10][256].
inline constexpr std::size_t kKeyKinds = 200;
inline constexpr std::size_t kKeySubKinds = 10;
inline constexpr std::size_t kKeyNumbers = 256;
inline constexpr std::size_t kKeyTableSize = kKeyKinds * kKeySubKinds * kKeyNumbers;

// kind x 2560 + sub-kind x 256 + number, or nothing for a key outside the tables
// (a sub-kind of 10 or more would otherwise alias another kind's entries).
inline std::optional<std::size_t> FlatObjectIndex(ObjectKey key) {
  if (key.kind >= kKeyKinds || key.subKind >= kKeySubKinds) return std::nullopt;
  return (key.kind * kKeySubKinds + key.subKind) * kKeyNumbers + key.number;
}

}  // namespace project
