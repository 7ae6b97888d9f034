// Which control of the window holds each value the project's stores read: a
// member of one of the per-channel families, or a control of the layout by
// its name. Plain data; the window's reader and the loads find controls here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ostrel/project/parameter_controls.h"
#include "ostrel/window/panel_family.h"

struct ValueControl {
  project::WindowValue value;
  std::optional<PanelFamily> family;  // nothing: the layout control `name`
  int member = 0;
  std::string_view name;
  bool numbered = false;  // one control per copy: `name` + (index + 1)
};

const ValueControl& ControlOf(project::WindowValue value);

// The layout control that holds copy `index` of a value without family.
std::string LayoutControlName(const project::ControlId& control);
