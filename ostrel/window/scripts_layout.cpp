// The script groups' look by channel type.
#include "ostrel/window/scripts_layout.h"

#include "ostrel/window/channel_panel_rules.h"
#include "ostrel/window/window_style.h"

using project::ChannelType;

namespace {

// This is the space between two output columns that a wide memo spans.
constexpr int kColumnGap = 15;

struct GroupCaption {
  ChannelType type;
  std::string_view caption;
};
// Types missing from this table get no layout.
constexpr GroupCaption kCaptions[] = {
    {ChannelType::Binary, "Binary Output"},
    {ChannelType::Blinds, "Blind Output"},
    {ChannelType::Fancoil, "Fancoil Output"},
    {ChannelType::ThermValve, "Therm. Valve"},
};

}  // namespace

std::optional<ScriptGroupLayout> ScriptGroupLayoutOf(ChannelType type) {
  for (const GroupCaption& group : kCaptions) {
    if (group.type != type) continue;
    const int columns = ChannelColumns(type);
    // The group width is the column count times the shared column width.
    return ScriptGroupLayout{type, group.caption, columns * kChannelColumnWidth, columns};
  }
  return std::nullopt;
}

int ScriptMemoWidth(const ScriptGroupLayout& layout, int templateWidth) {
  // For two columns with a template width of 100, the result is 2 × 100 + 15 = 215. One column
  // gives the template width itself.
  return layout.columns * templateWidth + kColumnGap * (layout.columns - 1);
}
