// The whole script-slot area against the script memos of the sixteen outputs:
// the store rebuilds the area from the memo texts, the load says which memos
// show and what they hold. Texts are the memos' 8-bit bytes with CR LF line
// breaks, stored and given back unchanged, so a load followed by a store
// leaves the area as it was.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ostrel/project/channel_type.h"
#include "ostrel/project/output_scripts.h"
#include "ostrel/project/project_data.h"

namespace project {

// What the window gives the store for one output: its type (from its
// channel-type combo) and the texts of its four memos, by ScriptMemo.
struct OutputScriptTexts {
  ChannelType type = ChannelType::None;
  std::array<std::string, kScriptMemoCount> texts;
};
using ScriptMemoTexts = std::array<OutputScriptTexts, kOutputChannels>;

struct ScriptStoreResult {
  std::vector<ScriptName> tooLong;  // nothing was stored
  std::vector<ScriptName> dropped;  // no slot was left for them
  bool stored() const { return tooLong.empty(); }
};

// The scripts that would be stored but do not fit a slot's text area.
std::vector<ScriptName> OverlongScripts(ProjectData& data, const ScriptMemoTexts& outputs);

// Rebuilds the area from an empty one: every script whose object exists, in
// output order and memo order. A text too long for its slot refuses the whole
// store and leaves the area as it was; scripts past the 21st are named.
ScriptStoreResult StoreScripts(ProjectData& data, const ScriptMemoTexts& outputs);

// The scripts the script objects that exist now would store, for the
// outputs' types: what a further script object is weighed against.
int ExistingScripts(ProjectData& data, const std::array<ChannelType, kOutputChannels>& types);

// One memo after the load. A memo that is not shown keeps its content.
struct MemoLoad {
  bool shown = false;
  bool enabled = true;  // false for a slot not marked present
  std::string text;
};
using OutputScriptLoad = std::array<MemoLoad, kScriptMemoCount>;

struct ScriptLoadResult {
  std::array<OutputScriptLoad, kOutputChannels> outputs;
  std::vector<ScriptName> unkept;  // script objects beyond the slots
};

ScriptLoadResult LoadScripts(ProjectData& data,
                             const std::array<ChannelType, kOutputChannels>& types);

// The texts the Save and the load show for the names above.
std::string OverlongScriptMessage(const ScriptName& script);
std::string UnkeptScriptsMessage(const std::vector<ScriptName>& scripts);

}  // namespace project
