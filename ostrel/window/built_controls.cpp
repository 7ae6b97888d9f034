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

void KeepOnce(TForm1& form) {
  if (!form.builtControls.Kept() && form.ChannelControls.Built())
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

void BuiltControlStates::Restore() const {
  for (const State& state : states_) Put(state);
}

BuiltControlStates::State BuiltControlStates::StateOf(TControl& control) {
  State state;
  state.control = &control;
  state.text = control.Text();
  if (const auto* combo = dynamic_cast<const TComboBox*>(&control)) {
    state.items.emplace().Assign(combo->Items());
    state.itemIndex = combo->ItemIndex();
  } else if (const auto* list = dynamic_cast<const TListBox*>(&control)) {
    state.items.emplace().Assign(list->Items());
    state.itemIndex = list->ItemIndex();
  }
  if (const auto* check = dynamic_cast<const TCheckBox*>(&control))
    state.checked = check->Checked();
  if (const auto* radio = dynamic_cast<const TRadioButton*>(&control))
    state.checked = radio->Checked();
  if (const auto* sheet = dynamic_cast<const TTabSheet*>(&control))
    state.tabVisible = sheet->TabVisible();
  state.visible = control.Visible();
  state.enabled = control.Enabled();
  state.left = control.Left();
  state.top = control.Top();
  state.width = control.Width();
  state.height = control.Height();
  state.hint = control.Hint();
  state.color = control.Color();
  return state;
}

namespace {

// Item by item, stopping at the first difference: a reset compares every list
// of the pages, and most lists differ in their count when they differ at all.
bool SameItems(const TStrings& a, const TStrings& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// A list's items and selection; an editable combo's typed text too.
template <class List>
void PutSelection(List& list, const TStrings& items, int itemIndex) {
  if (!SameItems(list.Items(), items)) list.Items().Assign(items);
  if (list.ItemIndex() != itemIndex) list.SetItemIndex(itemIndex);
}

}  // namespace

void BuiltControlStates::Put(const State& state) {
  TControl& control = *state.control;
  // A page's own flags follow its page control; only its tab and caption are its own.
  if (auto* sheet = dynamic_cast<TTabSheet*>(&control)) {
    if (sheet->TabVisible() != *state.tabVisible) sheet->SetTabVisible(*state.tabVisible);
    if (sheet->Text() != state.text) sheet->SetText(state.text);
    return;
  }
  auto* edit = dynamic_cast<TCustomEdit*>(&control);
  auto* combo = dynamic_cast<TComboBox*>(&control);
  const TNotifyEvent onClick = std::exchange(control.OnClick, nullptr);
  const TNotifyEvent onChange = edit    ? std::exchange(edit->OnChange, nullptr)
                                : combo ? std::exchange(combo->OnChange, nullptr)
                                        : nullptr;
  if (combo) {
    PutSelection(*combo, *state.items, state.itemIndex);
    if (combo->Style() == TComboBoxStyle::csDropDown && combo->Text() != state.text)
      combo->SetText(state.text);
  } else if (auto* list = dynamic_cast<TListBox*>(&control)) {
    PutSelection(*list, *state.items, state.itemIndex);
  } else if (control.Text() != state.text) {
    control.SetText(state.text);
  }
  if (auto* check = dynamic_cast<TCheckBox*>(&control)) check->SetChecked(*state.checked);
  if (auto* radio = dynamic_cast<TRadioButton*>(&control)) radio->SetChecked(*state.checked);
  if (control.Visible() != state.visible) control.SetVisible(state.visible);
  if (control.Enabled() != state.enabled) control.SetEnabled(state.enabled);
  if (control.Left() != state.left || control.Top() != state.top ||
      control.Width() != state.width || control.Height() != state.height)
    control.SetBounds(state.left, state.top, state.width, state.height);
  if (control.Hint() != state.hint) control.SetHint(state.hint);
  if (control.Color() != state.color) control.SetColor(state.color);
  control.OnClick = onClick;
  if (edit) edit->OnChange = onChange;
  if (combo) combo->OnChange = onChange;
}
