// Every control of a window as the user sees it, one line per control, so that
// two windows can be compared as a whole: text, selection, tick, own Visible
// and Enabled flags.
#pragma once

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/vcl/vcl.h"

namespace window_state {

inline std::string Joined(const TStrings& items) {
  std::string text;
  for (int i = 0; i < items.Count(); ++i) text += (i ? "|" : "") + items.Get(i);
  return text;
}

// What one control shows; empty for a component that is not a control.
inline std::string StateOf(const TComponent& component) {
  const auto* control = dynamic_cast<const TControl*>(&component);
  if (!control) return {};
  std::string state = typeid(*control).name();
  state += " text=\"" + control->Text() + "\"";
  if (const auto* combo = dynamic_cast<const TComboBox*>(control))
    state += " item=" + std::to_string(combo->ItemIndex()) + " items=" + Joined(combo->Items());
  if (const auto* list = dynamic_cast<const TListBox*>(control))
    state += " item=" + std::to_string(list->ItemIndex()) + " items=" + Joined(list->Items());
  if (const auto* check = dynamic_cast<const TCheckBox*>(control))
    state += check->Checked() ? " checked" : " unchecked";
  if (const auto* radio = dynamic_cast<const TRadioButton*>(control))
    state += radio->Checked() ? " checked" : " unchecked";
  if (const auto* sheet = dynamic_cast<const TTabSheet*>(control))
    state += sheet->TabVisible() ? " tab" : " no-tab";
  state += control->Visible() ? " visible" : " hidden";
  state += control->Enabled() ? " enabled" : " disabled";
  return state;
}

}  // namespace window_state

// The states of every control that `owner` owns, in the order they were made
// (the unnamed per-channel copies are told apart by their place), leaving out
// the controls named in `skipped`.
inline std::vector<std::string> ControlStates(const TComponent& owner,
                                              const std::set<std::string>& skipped = {}) {
  std::vector<std::string> states;
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    const TComponent& component = *owner.Components(i);
    if (skipped.count(component.Name())) continue;
    const std::string state = window_state::StateOf(component);
    if (!state.empty())
      states.push_back("#" + std::to_string(i) + " " + component.Name() + " " + state);
  }
  return states;
}
