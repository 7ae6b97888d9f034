// Putting the window's named look into layout text.
#include "ostrel/window/window_style.h"

#include <cstdio>
#include <map>

#include "ostrel/session/session_state.h"

namespace {

// A colour as the stored layout writes it ("$00F5F0E6").
std::string LayoutColor(TColor color) {
  // Eight zero-padded hex digits after a dollar sign, so kHeaderColor comes out as "$00593A1F";
  // the 16-byte buffer holds those nine characters and the NUL.
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
  return text;
}

const std::map<std::string, std::string>& StyleValues() {
  // Built once, on the first call, so the colours and numbers are formatted only once; the map's
  // order, by name, is the order StyledLayout replaces them in.
  static const std::map<std::string, std::string> values{
      {"WindowCaption", session::kWindowCaption},
      {"WindowColor", LayoutColor(kWindowColor)},
      {"HeaderColor", LayoutColor(kHeaderColor)},
      {"LoadWidth", std::to_string(kLoadWidth)},
      {"LoadHeight", std::to_string(kLoadHeight)},
      {"TabHeight", std::to_string(kTabHeight)},
      {"TabWidth", std::to_string(kTabWidth)},
      {"ChannelComboWidth", std::to_string(kChannelColumnWidth)},
      {"PanelFontSize", std::to_string(kPanelFontSize)},
      {"FullProgress", std::to_string(kFullProgress)},
  };
  return values;
}

}  // namespace

std::string StyledLayout(std::string text) {
  for (const auto& [name, value] : StyleValues()) {
    const std::string placeholder = "{" + name + "}";
    // The search goes on after the value just put in, so a value that itself holds a {Name} text
    // is not replaced again and the loop cannot run forever.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
      text.replace(at, placeholder.size(), value);
  }
  return text;
}
