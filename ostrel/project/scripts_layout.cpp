// The script groups' look by channel type.
#include "ostrel/project/scripts_layout.h"

namespace {

// Horizontal space between two adjacent template columns in a script memo.
constexpr int kColumnGap = 15;

// Each entry gives the type, the group caption, a width that is 73 times the column count, and the
// column count.
constexpr ScriptGroupLayout kLayouts[] = {
    {ChannelType::Binary, "Binary Output", 73, 1},
    {ChannelType::Blinds, "Blind Output", 146, 2},
    {ChannelType::Fancoil, "Fancoil Output", 219, 3},
    {ChannelType::ThermValve, "Therm. Valve", 73, 1},
};

}  // namespace

// Linear search over the table; Dimmer, None and any other type not listed give nullopt.
std::optional<ScriptGroupLayout> ScriptGroupLayoutOf(ChannelType type) {
  for (const ScriptGroupLayout& layout : kLayouts)
    if (layout.type == type) return layout;
  return std::nullopt;
}

int ScriptMemoWidth(const ScriptGroupLayout& layout, int templateWidth) {
  // Columns plus gaps between them: Fancoil with templateWidth 73 gives 3 * 73 + 15 * 2 = 249. A
  // single column has no gap.
  return layout.columns * templateWidth + kColumnGap * (layout.columns - 1);
}
