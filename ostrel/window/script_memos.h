// The outputs' script memos on the Scripts page: their texts into the script
// slots and back, and the page's groups laid out by the outputs' types.
#pragma once

#include <array>

#include "ostrel/project/channel_type.h"
#include "ostrel/project/script_store.h"

class TForm1;

struct OutputScriptMemos {
  explicit OutputScriptMemos(TForm1& form) : form_(form) {}
  std::array<project::ChannelType, project::kOutputChannels> OutputChannelTypes() const;
  project::ScriptMemoTexts ScriptTexts() const;
  // False when a script is too long to be stored; nothing was stored then.
  bool StoreScripts();
  // Names the scripts that find no slot; the Scripts page laid out after.
  void LoadScripts();
  void ScriptsLayout();

 private:
  TForm1& form_;
};
