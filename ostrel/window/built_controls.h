// The pages' controls as they were built, kept at the first load and put back
// before every later one, so that a load shows the same window whatever the
// pages showed before.
#pragma once

#include <optional>
#include <vector>

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class BuiltControlStates {
 public:
  // Keeps the states at the first fill and puts them back at every reset.
  static const WindowPart kPart;

  bool Kept() const { return kept_; }
  // Keeps what each control shows: text, items and selection, tick, own
  // Visible and Enabled flags, place, hint and colour.
  void Keep(const std::vector<TControl*>& controls);
  // Puts back every kept value that changed, without firing any handler: the
  // values are no user's edits and the project data is already the new one.
  void Restore() const;

 private:
  struct State {
    TControl* control = nullptr;
    String text;
    std::optional<TStringList> items;
    int itemIndex = -1;
    std::optional<bool> checked;
    std::optional<bool> tabVisible;
    bool visible = true;
    bool enabled = true;
    int left = 0, top = 0, width = 0, height = 0;
    String hint;
    TColor color{};
  };

  static State StateOf(TControl& control);
  static void Put(const State& state);

  std::vector<State> states_;
  bool kept_ = false;
};
