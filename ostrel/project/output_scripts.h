// Which scripts an output has: the three script objects its channel type owns
// (one bit, one byte, two bytes) and the four script memos they carry, in the
// order the slots are filled and the scripts are checked. Inputs have none.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ostrel/project/channel_type.h"
#include "ostrel/project/object_key.h"
#include "ostrel/project/object_range.h"
#include "ostrel/project/script_slot.h"

namespace project {

enum class ScriptMemo : std::uint8_t { PowerOn, Bit, Byte, TwoBytes };
inline constexpr int kScriptMemoCount = 4;
inline constexpr int kScriptOwnerCount = 3;

struct ScriptMemoSpec {
  ScriptMemo memo;
  int owner;  // 0 the one-bit, 1 the one-byte, 2 the two-byte object
  std::uint8_t variant;
  std::string_view checkName;  // followed by the output's number
};

// In the order of storing and checking: P. On, Bit, Byte, 2 Bytes.
std::span<const ScriptMemoSpec, kScriptMemoCount> ScriptMemos();
const ScriptMemoSpec& SpecOf(ScriptMemo memo);

struct ScriptOwner {
  ObjectKey key;
  ObjectRange range;
};
using ScriptOwners = std::array<ScriptOwner, kScriptOwnerCount>;

// The script objects of output `output` (0..15) set to `type`; nothing for no
// type, an input or a type the output does not carry.
std::optional<ScriptOwners> ScriptOwnersOf(int output, ChannelType type);

// The slots a script object takes: two for the one-bit object (its power-on
// and bit scripts), one for the one-byte and the two-byte object.
int ScriptSlotsNeeded(ObjectRange range);

// "Bit Script O7" for the bit script of output 7 (`output` 6): the name a
// script is reported by.
std::string ScriptCheckName(int output, ScriptMemo memo);

// One script that an output names.
struct ScriptName {
  int output;
  ScriptMemo memo;
  friend bool operator==(const ScriptName&, const ScriptName&) = default;
};

}  // namespace project
