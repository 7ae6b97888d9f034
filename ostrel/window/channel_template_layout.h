// The stored layout of the channel-1 templates, generated from the family
// tables: the controls on one page (or in Group_FBG1) that the copies are made
// from, with the geometry, captions, items and handler names the copies take.
#pragma once

#include <string>
#include <string_view>

#include "ostrel/window/channel_families.h"

// The template objects whose parent is `page`: OutputsPage, ParametersPage,
// ScriptsPage or FunctionGroupBox (the first function group's box).
std::string ChannelTemplateLayout(CopyParent page);

// The handler the template of every object-row check box and name edit takes.
inline constexpr std::string_view kRowCheckClick = "EventoOCs";
