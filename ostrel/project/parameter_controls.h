// How the channel-settings store reads the window: a control is a copy of a
// member of one of the per-channel families, or a control of the window's
// layout found by its name. The window implements the reader; the store never
// sees a control itself.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/panel_family.h"

struct ControlId {
  std::optional<PanelFamily> family;  // nothing: a layout control, by `name`
  int member = 0;                     // the member's index in its family
  int index = 0;                      // the copy: channel, pair, fan coil, group or block
  std::string name;

  static ControlId Copy(PanelFamily family, int member, int index) {
    return {family, member, index, {}};
  }
  static ControlId Named(std::string name) { return {std::nullopt, 0, 0, std::move(name)}; }
};

class ParameterControls {
 public:
  // A combo's item index, -1 for no selection.
  virtual int ItemIndex(const ControlId& control) const = 0;
  virtual std::string Text(const ControlId& control) const = 0;
  virtual bool Checked(const ControlId& control) const = 0;
  // The check box and the name edit of row `row` of copy `index` of the
  // object rows of `family`.
  virtual bool RowTicked(RowFamily family, int index, int row) const = 0;
  virtual std::string RowText(RowFamily family, int index, int row) const = 0;

 protected:
  ~ParameterControls() = default;
};
