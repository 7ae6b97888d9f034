// The script-slot area rebuilt from the memos and read back into them.
#include "ostrel/project/script_store.h"

#include "ostrel/project/object_table.h"
#include "ostrel/project/script_slot.h"

namespace project {

namespace {

// Calls visit(output, spec, owner) for every script whose object exists, in
// the order the slots are filled.
template <typename Visit>
void ForEachExistingScript(DeviceBlob& blob, const std::array<ChannelType, kOutputChannels>& types,
                           Visit visit) {
  // Walks the outputs from 0 upward and, for each, the memo specs in ScriptMemos order. An output
  // whose type gives no owners is skipped, and a spec is visited only when its owning object
  // exists in the blob.
  for (int output = 0; output < kOutputChannels; ++output) {
    const auto owners = ScriptOwnersOf(output, types[static_cast<std::size_t>(output)]);
    if (!owners) continue;
    for (const ScriptMemoSpec& spec : ScriptMemos()) {
      // spec.owner picks which of the output's owners carries this memo's script.
      const ScriptOwner& owner = (*owners)[static_cast<std::size_t>(spec.owner)];
      if (ObjectExists(blob, owner.range, owner.key)) visit(output, spec, owner);
    }
  }
}

std::array<ChannelType, kOutputChannels> TypesOf(const ScriptMemoTexts& outputs) {
  std::array<ChannelType, kOutputChannels> types{};
  for (std::size_t output = 0; output < types.size(); ++output)
    types[output] = outputs[output].type;
  return types;
}

const std::string& TextOf(const ScriptMemoTexts& outputs, int output, ScriptMemo memo) {
  return outputs[static_cast<std::size_t>(output)].texts[static_cast<std::size_t>(memo)];
}

}  // namespace

std::vector<ScriptName> OverlongScripts(ProjectData& data, const ScriptMemoTexts& outputs) {
  std::vector<ScriptName> overlong;
  ForEachExistingScript(data.blob, TypesOf(outputs),
                        [&](int output, const ScriptMemoSpec& spec, const ScriptOwner&) {
                          // Uses the same walk as the store, so only texts that would be stored
                          // are checked.
                          if (TextOf(outputs, output, spec.memo).size() > kMaxScriptTextLength)
                            overlong.push_back({output, spec.memo});
                        });
  return overlong;
}

ScriptStoreResult StoreScripts(ProjectData& data, const ScriptMemoTexts& outputs) {
  ScriptStoreResult result;
  result.tooLong = OverlongScripts(data, outputs);
  // The check comes before ClearScriptSlots, so a refused store leaves the area untouched.
  if (!result.stored()) return result;
  ClearScriptSlots(data.blob);
  ForEachExistingScript(
      data.blob, TypesOf(outputs),
      [&](int output, const ScriptMemoSpec& spec, const ScriptOwner& owner) {
        const ScriptSlotKey key{owner.key, spec.variant};
        // PutScriptSlot refuses once 21 slots are used. With 23 existing scripts, the last two in
        // walk order are reported as dropped.
        if (PutScriptSlot(data, owner.range, key, TextOf(outputs, output, spec.memo)) == kNoSlot)
          result.dropped.push_back({output, spec.memo});
      });
  // The appends do not update the count, so it is read again once all are done.
  CountScriptSlots(data);
  return result;
}

int ExistingScripts(ProjectData& data, const std::array<ChannelType, kOutputChannels>& types) {
  int scripts = 0;
  // Counts visits only, so an empty memo text counts too.
  ForEachExistingScript(data.blob, types,
                        [&](int, const ScriptMemoSpec&, const ScriptOwner&) { ++scripts; });
  return scripts;
}

ScriptLoadResult LoadScripts(ProjectData& data,
                             const std::array<ChannelType, kOutputChannels>& types) {
  ScriptLoadResult result;
  int scripts = 0;
  ForEachExistingScript(
      data.blob, types, [&](int output, const ScriptMemoSpec& spec, const ScriptOwner& owner) {
        // A script past the 21st is named but still loaded into its memo. With 22 existing
        // scripts, the 22nd is listed.
        if (++scripts > kMaxUsedScriptSlots) result.unkept.push_back({output, spec.memo});
        MemoLoad& memo =
            result.outputs[static_cast<std::size_t>(output)][static_cast<std::size_t>(spec.memo)];
        // Shown is set before the lookup, so an existing object without a slot leaves its memo
        // shown, enabled and empty.
        memo.shown = true;
        const std::uint16_t slot = FindScriptSlot(data.blob, {owner.key, spec.variant});
        if (slot == kNoSlot) return;
        // A slot not marked present disables the memo, and its text is not read.
        memo.enabled = ScriptSlotPresent(data.blob, slot);
        if (memo.enabled) memo.text = std::string(ScriptSlotText(data.blob, slot));
      });
  return result;
}

std::string OverlongScriptMessage(const ScriptName& script) {
  return ScriptCheckName(script.output, script.memo) + " is longer than " +
         std::to_string(kMaxScriptTextLength) + " characters and cannot be stored.";
}

std::string UnkeptScriptsMessage(const std::vector<ScriptName>& scripts) {
  std::string message = "Only " + std::to_string(kMaxUsedScriptSlots) +
                        " scripts can be stored. These scripts will not be kept:";
  for (const ScriptName& script : scripts)
    message += "\r\n" + ScriptCheckName(script.output, script.memo);
  return message;
}

}  // namespace project
