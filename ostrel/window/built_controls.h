// The pages' controls as they were built, kept at the first load and put back
// before every later one, so that a load shows the same window whatever the
// pages showed before.
#pragma once

#include <cstdint>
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
  // Only controls changed since they were kept or last put back are looked at.
  void Restore();

 private:
  // The values a control carries besides the common ones, told once at the
  // keep: a reset then needs no type test for each of thousands of controls.
  enum class Kind { Plain, Sheet, Combo, List, Edit, Check, Radio };

  struct State {
    TControl* control = nullptr;
    std::uint64_t changes = 0;  // the control's count when it last showed this state
    Kind kind = Kind::Plain;
    String text;
    TStringList items;
    int itemIndex = -1;
    bool checked = false;
    bool tabVisible = true;
    bool visible = true;
    bool enabled = true;
    TRect bounds;
    String hint;
    TColor color{};
  };

  static State StateOf(TControl& control);
  static void Put(const State& state);

  std::vector<State> states_;
  bool kept_ = false;
};
