// The working mode: how much of the device's script machinery the window
// shows (the assistant's page, the Scripts page and the outputs' script
// rows), chosen below the pages and kept in the device blob, and the channel
// type an output's combo shows.
#include "ostrel/window/working_mode.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "ostrel/main_window.h"
#include "ostrel/project/blob_layout.h"
#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/window/window_part.h"

using project::ChannelType;

namespace {

std::string Layout() {
  return R"(object Label56: TLabel
  Left = 436
  Top = 658
  Caption = 'Plug-In Working Mode:'
end
object ComboBox15: TComboBox
  Left = 436
  Top = 674
  Width = 140
  Height = 22
  Style = csDropDownList
  Items.Strings = (
    'Normal'
    'Advanced'
    'Programmer')
  ItemIndex = 0
  OnChange = ComboBox15Change
end
)";
}

const LayoutHandler<TForm1> kHandlers[] = {
    {"ComboBox15Change", &TForm1::ComboBox15Change},
};

void Bind(TForm1& form) {
  form.workingMode.ComboBox15 = form.RequireComponent<TComboBox>("ComboBox15");
  form.workingMode.Label56 = form.RequireComponent<TLabel>("Label56");
}

// What each mode shows, by ComboBox15's item.
struct ModeView {
  bool advancedTab;
  bool scriptsTab;
  bool scriptRows;
};
constexpr ModeView kModeViews[] = {
    {false, false, false},  // Normal
    {true, false, false},   // Advanced
    {true, true, true},     // Programmer
};

// GetOutputType's numbers, 1..4.
constexpr ChannelType kOutputTypes[] = {ChannelType::Binary, ChannelType::Blinds,
                                        ChannelType::Fancoil, ChannelType::ThermValve};

std::string_view TrimControlCharacters(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) < 33) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) < 33) text.remove_suffix(1);
  return text;
}

// The page shown when the shown page's tab goes: the nearest page whose tab
// stays, the earlier one first.
void LeaveHiddenPage(TPageControl& pages) {
  const int shown = pages.ActivePageIndex();
  const TTabSheet* active = pages.ActivePage();
  if (!active || active->TabVisible()) return;
  for (int distance = 1; distance < pages.PageCount(); ++distance) {
    for (const int index : {shown - distance, shown + distance}) {
      if (index < 0 || index >= pages.PageCount()) continue;
      if (TTabSheet* page = pages.Pages(index); page->TabVisible()) {
        pages.SetActivePage(page);
        return;
      }
    }
  }
}

}  // namespace

const WindowPart WorkingMode::kPart{
    .parent = "Form1", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};

void TForm1::ComboBox15Change(TObject*) { workingMode.ComboBox15Change(); }

// Choosing a mode is no change of the configuration's objects: it does not
// mark the project modified, but the blob keeps it.
void WorkingMode::ComboBox15Change() {
  form_.Data().blob.at(project::BlobOffset::WorkingMode) =
      static_cast<std::uint8_t>(ComboBox15->ItemIndex());
  ApplyWorkingMode();
}

void WorkingMode::ApplyWorkingMode() {
  const int mode = ComboBox15->ItemIndex();
  if (mode < 0 || mode >= static_cast<int>(std::size(kModeViews))) return;
  const ModeView& view = kModeViews[mode];
  form_.TabAdvancedMode->SetTabVisible(view.advancedTab);
  form_.Scripts->SetTabVisible(view.scriptsTab);
  LeaveHiddenPage(*form_.PageControl);
  ShowScriptObjectControls(view.scriptRows);
}

void WorkingMode::ShowScriptObjectControls(bool visible) {
  for (int output = 0; output < project::kOutputChannels; ++output) {
    if (!form_.ChannelCombo(output + 1)) continue;
    const int type = GetOutputType(output);
    if (type == 0) continue;
    const ChannelType channelType = kOutputTypes[type - 1];
    const auto place = project::RowFamilyOf(output, channelType);
    if (!place) continue;
    const auto rows = project::LayoutOf(place->family).rows;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      if (rows[static_cast<std::size_t>(row)].created) continue;  // not a script row
      if (TCheckBox* check = form_.ChannelControls.RowCheck(place->family, place->index, row))
        check->SetVisible(visible);
      if (TEdit* edit = form_.ChannelControls.RowEdit(place->family, place->index, row))
        edit->SetVisible(visible);
    }
    // Timers and queued events run between the valves, as they always have.
    if (channelType == ChannelType::ThermValve) Application->ProcessMessages();
  }
}

int WorkingMode::GetOutputType(int output) const {
  if (!project::IsOutputChannel(output)) return 0;
  const TComboBox* combo = form_.ChannelCombo(output + 1);
  if (!combo) return 0;
  std::string text(TrimControlCharacters(combo->Text()));
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::string_view kTypes[] = {"binary", "blinds", "fancoil", "therm. valve"};
  const auto* found = std::find(std::begin(kTypes), std::end(kTypes), text);
  return found == std::end(kTypes) ? 0 : static_cast<int>(found - std::begin(kTypes)) + 1;
}
