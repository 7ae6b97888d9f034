// The channel-type combos Combo1..Combo32 (Tag: the channel 0..31) in the
// channel strip: outputs in its first row and inputs in its second, one 72-pixel
// column each over the pages' channel columns, with the types of their places.
// The load resets them; choosing a type runs the type change.
#include <string>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/window/model_layout.h"
#include "ostrel/window/window_part.h"
#include "ostrel/window/window_style.h"

namespace {

// Over the pages' channel columns: the page control's left and its frame come first.
constexpr int kFirstColumnLeft = 8 + 2 + kChannelColumnLeft;
constexpr int kOutputRowTop = 4;
constexpr int kInputRowTop = 30;
constexpr int kCombosPerRow = 16;

// The combo of channel `channel` offers the types of its place on the device.
std::string ChannelComboItems(int channel) {
  std::string items;
  for (const project::ChannelTypeItem& item : project::ChannelTypeItems(channel))
    items += (items.empty() ? "'" : " '") + std::string(item.text) + "'";
  return items;
}

std::string Layout() {
  std::string text;
  for (int n = 1; n <= kChannelComboCount; ++n) {
    const int column = (n - 1) % kCombosPerRow;
    const int top = n < kFirstInputCombo ? kOutputRowTop : kInputRowTop;
    text += "object Combo" + std::to_string(n) + ": TComboBox\n";
    text += "  Tag = " + std::to_string(n - 1) + "\n";
    text += "  Left = " + std::to_string(kFirstColumnLeft + kChannelColumnStep * column) + "\n";
    text += "  Top = " + std::to_string(top) + "\n";
    text += "  Width = {ChannelComboWidth}\n  Height = 22\n  Style = csDropDownList\n";
    text += "  Visible = False\n  OnChange = ComboIOChange\n";
    text += "  Items.Strings = (" + ChannelComboItems(n - 1) + ")\nend\n";
  }
  return text;
}

void Bind(TForm1& form) {
  for (int n = 1; n <= kChannelComboCount; ++n)
    form.RequireComponent<TComboBox>("Combo" + std::to_string(n));
}

void Reset(TForm1& form) {
  for (int n = 1; n <= kChannelComboCount; ++n) {
    form.ChannelCombo(n)->SetItemIndex(0);
    form.PumpMessages();
  }
}

}  // namespace

const WindowPart TForm1::kChannelCombos{
    .parent = "ChannelStrip", .layout = &Layout, .bind = &Bind, .resetPages = &Reset};

TComboBox* TForm1::ChannelCombo(int n) const {
  return static_cast<TComboBox*>(FindComponent("Combo" + std::to_string(n)));
}
