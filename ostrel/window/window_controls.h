// The window's controls as the project code reads them: the channel-settings
// store and the device memory image name a value, and the window finds its
// control through the per-channel control tables or by its name in the layout.
#pragma once

#include <string>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/parameter_controls.h"

class TForm1;
class TControl;

// The copy or layout control that holds `control`; nullptr when there is none.
TControl* FindWindowControl(const TForm1& form, const project::ControlId& control);

class WindowParameterControls final : public project::ParameterControls {
 public:
  explicit WindowParameterControls(const TForm1& form) : form_(form) {}

  int ItemIndex(const project::ControlId& control) const override;
  std::string Text(const project::ControlId& control) const override;
  bool Checked(const project::ControlId& control) const override;
  bool RowTicked(project::RowFamily family, int index, int row) const override;
  std::string RowText(project::RowFamily family, int index, int row) const override;

 private:
  const TControl* Find(const project::ControlId& control) const;

  const TForm1& form_;
};
