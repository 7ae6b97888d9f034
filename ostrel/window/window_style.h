// The main window's look, named once: its caption, colours, sizes, tab sizes, a
// channel column's width and the progress bar's range. Layout pieces write them by
// name ("Color = {WindowColor}"), and StyledLayout puts in the values.
#pragma once

#include <string>

#include "platform/vcl/vcl.h"

inline constexpr TColor kWindowColor = static_cast<TColor>(0xF5F0E6);  // 0xBBGGRR
// The header band's dark blue, also the script editor's backdrop and the
// channel labels' text.
inline constexpr TColor kHeaderColor = static_cast<TColor>(0x593A1F);
inline constexpr int kStartWidth = 800;  // before the load, and for no model
inline constexpr int kLoadWidth = 1224;  // while the load runs
inline constexpr int kLoadHeight = 702;
inline constexpr int kTabHeight = 25;
inline constexpr int kTabWidth = 90;
inline constexpr int kChannelColumnWidth = 73;  // one channel: its label, combo and script group
// The per-channel columns of the Outputs, Parameters and Scripts pages: the first
// channel's panels stand this far into the page, the next ones a step apart.
inline constexpr int kChannelColumnLeft = 24;
inline constexpr int kChannelColumnStep = 72;
inline constexpr int kPanelFontSize = 6;  // the narrow per-channel panels
inline constexpr int kFullProgress = 100;
inline constexpr int kProgressStep = 10;

// `text` with every {Name} of the constants above ({WindowColor}, {HeaderColor},
// {LoadWidth}, {LoadHeight}, {TabHeight}, {TabWidth}, {ChannelComboWidth},
// {FullProgress}) and {WindowCaption} replaced by its value. Any other brace is
// left for the layout's parser, which refuses a misspelt name.
std::string StyledLayout(std::string text);
