// The pages' built state: kept at the first fill, once the per-channel copies
// exist, and put back at every later load's reset. The fill sets only what the
// new project uses (its channels' panels, its blocks' lists, its scripts), so
// without this a load would leave the previous project's values in the rest.
#include "ostrel/window/built_controls.h"

#include <utility>

#include "ostrel/main_window.h"

namespace {

// The Debug and Templates pages hold the log, the checks and the template
// list, which belong to the session, not to the project shown; a Debug page
// the user opened stays open.
bool BelongsToTheProject(const TForm1& form, const TTabSheet& page) {
  return &page != form.Debug && &page != form.TabTemplates;
}

void AddWithChildren(TControl& control, std::vector<TControl*>& controls) {
  controls.push_back(&control);
  if (auto* parent = dynamic_cast<TWinControl*>(&control))
    for (int i = 0; i < parent->ControlCount(); ++i)
      AddWithChildren(*parent->Controls(i), controls);
}

std::vector<TControl*> PageControls(const TForm1& form) {
  std::vector<TControl*> controls;
  for (int i = 0; i < form.PageControl->PageCount(); ++i) {
    TTabSheet* page = form.PageControl->Pages(i);
    if (BelongsToTheProject(form, *page)) AddWithChildren(*page, controls);
  }
  return controls;
}

// The rows are kept as every load leaves the rows it does not tick (default
// name, disabled), so that a reset and the next load's refresh of the rows
// leave the texts of the untouched rows alone rather than lay each out twice.
void KeepOnce(TForm1& form) {
  if (form.builtControls.Kept() || !form.ChannelControls.Built()) return;
  form.objectRowStates.UpdateObjectRowEdits();
  form.builtControls.Keep(PageControls(form));
}

void PutBack(TForm1& form) { form.builtControls.Restore(); }

}  // namespace

const WindowPart BuiltControlStates::kPart{.resetPages = &PutBack, .fillPages = &KeepOnce};

void BuiltControlStates::Keep(const std::vector<TControl*>& controls) {
  states_.clear();
  for (TControl* control : controls) states_.push_back(StateOf(*control));
  kept_ = true;
}

void BuiltControlStates::Restore() {
  for (State& state : states_) {
    if (state.control->Changes() == state.changes) continue;
    Put(state);
    state.changes = state.control->Changes();
  }
}

BuiltControlStates::State BuiltControlStates::StateOf(TControl& control) {
  State state;
  state.control = &control;
  state.changes = control.Changes();
  state.text = control.Text();
  if (const auto* combo = dynamic_cast<const TComboBox*>(&control)) {
    state.kind = Kind::Combo;
    state.items.Assign(combo->Items());
    state.itemIndex = combo->ItemIndex();
  } else if (const auto* list = dynamic_cast<const TListBox*>(&control)) {
    state.kind = Kind::List;
    state.items.Assign(list->Items());
    state.itemIndex = list->ItemIndex();
  } else if (dynamic_cast<const TCustomEdit*>(&control)) {
    state.kind = Kind::Edit;
  } else if (const auto* check = dynamic_cast<const TCheckBox*>(&control)) {
    state.kind = Kind::Check;
    state.checked = check->Checked();
  } else if (const auto* radio = dynamic_cast<const TRadioButton*>(&control)) {
    state.kind = Kind::Radio;
    state.checked = radio->Checked();
  } else if (const auto* sheet = dynamic_cast<const TTabSheet*>(&control)) {
    state.kind = Kind::Sheet;
    state.tabVisible = sheet->TabVisible();
  }
  state.visible = control.Visible();
  state.enabled = control.Enabled();
  state.bounds = control.BoundsRect();
  state.hint = control.Hint();
  state.color = control.Color();
  return state;
}

namespace {

// Takes a control's handlers off before the first value is put back and gives
// them back at the end: the values are no user's edits and the project data is
// already the new one. Most controls need nothing put back, and keep theirs.
class QuietHandlers {
 public:
  QuietHandlers(TControl& control, TNotifyEvent* onChange)
      : control_(control), onChange_(onChange) {}
  QuietHandlers(const QuietHandlers&) = delete;
  QuietHandlers& operator=(const QuietHandlers&) = delete;
  ~QuietHandlers() {
    if (!quiet_) return;
    control_.OnClick = std::move(onClick_);
    if (onChange_) *onChange_ = std::move(change_);
  }

  void Silence() {
    if (quiet_) return;
    quiet_ = true;
    onClick_ = std::exchange(control_.OnClick, nullptr);
    if (onChange_) change_ = std::exchange(*onChange_, nullptr);
  }

 private:
  TControl& control_;
  TNotifyEvent* onChange_;
  TNotifyEvent onClick_;
  TNotifyEvent change_;
  bool quiet_ = false;
};

// A list's items and selection.
template <class List>
void PutSelection(List& list, const TStringList& items, int itemIndex, QuietHandlers& quiet) {
  if (!list.Items().Equals(items)) {
    quiet.Silence();
    list.Items().Assign(items);
  }
  if (list.ItemIndex() != itemIndex) {
    quiet.Silence();
    list.SetItemIndex(itemIndex);
  }
}

template <class Box>
void PutChecked(Box& box, bool checked, QuietHandlers& quiet) {
  if (box.Checked() == checked) return;
  quiet.Silence();
  box.SetChecked(checked);
}

}  // namespace

void BuiltControlStates::Put(const State& state) {
  TControl& control = *state.control;
  // A page's own flags follow its page control; only its tab and caption are its own.
  if (state.kind == Kind::Sheet) {
    auto& sheet = static_cast<TTabSheet&>(control);
    if (sheet.TabVisible() != state.tabVisible) sheet.SetTabVisible(state.tabVisible);
    if (!sheet.TextIs(state.text)) sheet.SetText(state.text);
    return;
  }
  TNotifyEvent* onChange = state.kind == Kind::Edit ? &static_cast<TCustomEdit&>(control).OnChange
                           : state.kind == Kind::Combo ? &static_cast<TComboBox&>(control).OnChange
                                                       : nullptr;
  QuietHandlers quiet(control, onChange);
  switch (state.kind) {
    case Kind::Combo: {
      auto& combo = static_cast<TComboBox&>(control);
      PutSelection(combo, state.items, state.itemIndex, quiet);
      // Only an editable combo's typed text is its own.
      if (combo.Style() == TComboBoxStyle::csDropDown && !combo.TextIs(state.text)) {
        quiet.Silence();
        combo.SetText(state.text);
      }
      break;
    }
    case Kind::List:
      PutSelection(static_cast<TListBox&>(control), state.items, state.itemIndex, quiet);
      break;
    default:
      if (!control.TextIs(state.text)) {
        quiet.Silence();
        control.SetText(state.text);
      }
  }
  if (state.kind == Kind::Check) PutChecked(static_cast<TCheckBox&>(control), state.checked, quiet);
  if (state.kind == Kind::Radio)
    PutChecked(static_cast<TRadioButton&>(control), state.checked, quiet);
  if (control.Visible() != state.visible) control.SetVisible(state.visible);
  if (control.Enabled() != state.enabled) control.SetEnabled(state.enabled);
  if (control.BoundsRect() != state.bounds) control.SetBoundsRect(state.bounds);
  if (control.Hint() != state.hint) control.SetHint(state.hint);
  if (control.Color() != state.color) control.SetColor(state.color);
}
