// The Logic page's three function groups, one tab each, generated alike.
#include "ostrel/main_window.h"

namespace {

constexpr int kFunctionGroupCount = 3;

std::string Layout() {
  std::string text = R"(object AluPageControl: TPageControl
  Left = 8
  Top = 8
  Width = 1176
  Height = 456
  ActivePage = AluGroup1
  TabHeight = {TabHeight}
  TabWidth = {TabWidth}
)";
  for (int group = 1; group <= kFunctionGroupCount; ++group) {
    const std::string n = std::to_string(group);
    // The first tab's caption ends in a blank, as the window has always shown it.
    const std::string caption = "FUNCTION GROUP " + n + (group == 1 ? " " : "");
    text += "  object AluGroup" + n + ": TTabSheet\n";
    text += "    Caption = '" + caption + "'\n";
    text += "    object Group_FBG" + n + ": TGroupBox\n";
    text += "      Left = 8\n      Top = 8\n      Width = 1152\n      Height = 404\n";
    text += "    end\n  end\n";
  }
  return text + "end\n";
}

void Bind(TForm1& form) {
  form.AluPageControl = form.RequireComponent<TPageControl>("AluPageControl");
}

}  // namespace

const WindowPart TForm1::kFunctionGroups{.parent = "UAL", .layout = &Layout, .bind = &Bind};
