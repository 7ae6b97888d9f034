// How the Scripts page shows an output's script group by its channel type:
// caption, group width and the width of its memos, which span the columns of
// a blind pair or a fan coil.
#pragma once

#include <optional>
#include <string_view>

#include "ostrel/project/channel_type.h"

struct ScriptGroupLayout {
  project::ChannelType type;
  std::string_view caption;
  int groupWidth;
  int columns;  // output columns the group spans
};

// Nothing for no type: the group keeps its look.
std::optional<ScriptGroupLayout> ScriptGroupLayoutOf(project::ChannelType type);

// A memo spans its columns and the gaps between them.
int ScriptMemoWidth(const ScriptGroupLayout& layout, int templateWidth);
