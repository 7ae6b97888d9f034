// The script objects of each output type, taken from the object rows of the
// type's panel: a type's three script rows follow each other.
#include "ostrel/project/output_scripts.h"

#include "ostrel/project/channel_object_layout.h"

namespace project {

namespace {

constexpr ScriptMemoSpec kMemos[kScriptMemoCount] = {
    {ScriptMemo::PowerOn, 0, kValueScriptVariant, "P. ON Script O"},
    {ScriptMemo::Bit, 0, kBitScriptVariant, "Bit Script O"},
    {ScriptMemo::Byte, 1, kValueScriptVariant, "Byte Script O"},
    {ScriptMemo::TwoBytes, 2, kValueScriptVariant, "2 Bytes Script O"},
};

// The first of the three script rows in each output family's rows.
struct ScriptRows {
  ChannelType type;
  int firstRow;
};
constexpr ScriptRows kScriptRows[] = {
    {ChannelType::Binary, 2},
    {ChannelType::Blinds, 4},
    {ChannelType::Fancoil, 8},
    {ChannelType::ThermValve, 2},
};

// A blind pair is set on its first output and a fan coil on outputs 1 and 9:
// only the places whose combo offers the type carry its scripts.
bool Offers(int output, ChannelType type) {
  for (const ChannelTypeItem& item : ChannelTypeItems(output))
    if (item.type == type) return true;
  return false;
}

}  // namespace

std::span<const ScriptMemoSpec, kScriptMemoCount> ScriptMemos() { return kMemos; }

const ScriptMemoSpec& SpecOf(ScriptMemo memo) { return kMemos[static_cast<std::size_t>(memo)]; }

std::optional<ScriptOwners> ScriptOwnersOf(int output, ChannelType type) {
  if (!IsOutputChannel(output) || !Offers(output, type)) return std::nullopt;
  const auto place = RowFamilyOf(output, type);
  if (!place) return std::nullopt;
  for (const ScriptRows& rows : kScriptRows) {
    if (rows.type != type) continue;
    const RowFamilyLayout& layout = LayoutOf(place->family);
    ScriptOwners owners;
    for (int k = 0; k < kScriptOwnerCount; ++k) {
      const int row = rows.firstRow + k;
      owners[static_cast<std::size_t>(k)] = {RowObjectKey(place->family, place->index, row),
                                             layout.rows[static_cast<std::size_t>(row)].range};
    }
    return owners;
  }
  return std::nullopt;
}

int ScriptSlotsNeeded(ObjectRange range) {
  constexpr ObjectRange kOwnerRanges[kScriptOwnerCount] = {
      ObjectRange::OneBit, ObjectRange::OneByte, ObjectRange::TwoByte};
  int slots = 0;
  for (const ScriptMemoSpec& spec : kMemos)
    if (kOwnerRanges[spec.owner] == range) ++slots;
  return slots;
}

std::string ScriptCheckName(int output, ScriptMemo memo) {
  return std::string(SpecOf(memo).checkName) + std::to_string(output + 1);
}

}  // namespace project
