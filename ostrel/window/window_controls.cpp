// Reading the window's controls for the project code.
#include "ostrel/window/window_controls.h"

#include "ostrel/main_window.h"
#include "ostrel/window/value_controls.h"

using project::ControlId;

int WindowParameterControls::ItemIndex(const ControlId& control) const {
  // Returns -1 when the control is missing or is not a combo.
  const auto* combo = dynamic_cast<const TComboBox*>(Find(control));
  return combo ? combo->ItemIndex() : -1;
}

std::string WindowParameterControls::Text(const ControlId& control) const {
  const TControl* found = Find(control);
  // Any control kind supplies text; a missing one reads as empty.
  return found ? found->Text() : std::string();
}

bool WindowParameterControls::Checked(const ControlId& control) const {
  const auto* check = dynamic_cast<const TCheckBox*>(Find(control));
  // A missing control, or one that is not a check box, reads as unticked.
  return check && check->Checked();
}

bool WindowParameterControls::RowTicked(project::RowFamily family, int index, int row) const {
  const TCheckBox* check = form_.ChannelControls.RowCheck(family, index, row);
  // A missing row box reads as unticked.
  return check && check->Checked();
}

std::string WindowParameterControls::RowText(project::RowFamily family, int index, int row) const {
  const TEdit* edit = form_.ChannelControls.RowEdit(family, index, row);
  return edit ? edit->Text() : std::string();
}

TControl* FindWindowControl(const TForm1& form, const ControlId& control) {
  const ValueControl& place = ControlOf(control.value);
  // Family values come from the per-channel copy tables. The others are looked up by layout name,
  // and a component that is not a control gives nullptr.
  if (place.family)
    return form.ChannelControls.CopyControl(*place.family, place.member, control.index);
  return dynamic_cast<TControl*>(form.FindComponent(LayoutControlName(control)));
}

const TControl* WindowParameterControls::Find(const ControlId& control) const {
  return FindWindowControl(form_, control);
}
