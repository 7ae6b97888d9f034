// The Logic page's three function groups, one tab each, generated alike. Each
// group's box fills its tab, sized to its three blocks, so the page shows them
// whole in the narrowest window too.
#include "ostrel/window/function_groups.h"

#include <string>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_object_layout.h"
#include "ostrel/window/block_panel_tables.h"
#include "ostrel/window/channel_families.h"
#include "ostrel/window/panel_family.h"
#include "ostrel/window/window_part.h"
#include "ostrel/window/window_style.h"

namespace {

constexpr int kMargin = 8;
// A tab sheet is its page control less the tab row and a 2-pixel frame.
constexpr int kSheetFrame = 2;

// The box's size: the blocks' column with as much room right as left, and
// the last block with a margin below.
ControlRect GroupBoxSize() {
  const ControlRect block = FunctionBlockMembers()[BlockMember::Group].rect;
  const int lastBlockBottom =
      block.top + kBlockRowStep * (project::kBlocksPerGroup - 1) + block.height;
  return {0, 0, 2 * block.left + block.width, lastBlockBottom + kMargin};
}

std::string Layout() {
  const ControlRect box = GroupBoxSize();
  std::string text = "object AluPageControl: TPageControl\n  Left = 4\n  Top = 3\n";
  text += "  Width = " + std::to_string(box.width + 2 * kSheetFrame) + "\n";
  text += "  Height = " + std::to_string(kTabHeight + box.height + kSheetFrame) + "\n";
  text += R"(  ActivePage = AluGroup1
  TabHeight = {TabHeight}
  TabWidth = {TabWidth}
)";
  for (int group = 1; group <= project::kFunctionGroups; ++group) {
    const std::string n = std::to_string(group);
    // The first tab's caption ends in a blank, as the window has always shown it.
    const std::string caption = "FUNCTION GROUP " + n + (group == 1 ? " " : "");
    text += "  object AluGroup" + n + ": TTabSheet\n";
    text += "    Caption = '" + caption + "'\n";
    text += "    object Group_FBG" + n + ": TGroupBox\n";
    text += "      Left = 0\n      Top = 0\n";
    text += "      Width = " + std::to_string(box.width) + "\n";
    text += "      Height = " + std::to_string(box.height) + "\n";
    text += "    end\n  end\n";
  }
  return text + "end\n";
}

void Bind(TForm1& form) {
  form.functionGroups.AluPageControl = form.RequireComponent<TPageControl>("AluPageControl");
}

}  // namespace

const WindowPart FunctionGroups::kPart{.parent = "UAL", .layout = &Layout, .bind = &Bind};
