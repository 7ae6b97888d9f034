// The device model's change and the window's layout for the model: the
// channel labels and combos of its channels, the channel background's width,
// the window's width with the Save and Cancel buttons at its right edge, and
// the reset of every channel, blind pair and fan coil the model lacks.
#include "ostrel/window/model_change.h"

#include <optional>

#include "ostrel/main_window.h"
#include "ostrel/project/blob_layout.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/project/device_models.h"
#include "ostrel/project/type_change_tables.h"
#include "ostrel/session/session_state.h"
#include "ostrel/window/channel_panel_rules.h"
#include "ostrel/window/model_layout.h"
#include "ostrel/window/parameter_groups.h"
#include "ostrel/window/window_part.h"

using project::ChannelType;
using project::kInputChannels;
using project::kOutputChannels;

namespace {

// Apply and Cancel sit these many pixels left of the window's right edge. AdjustWindowWidth
// reapplies them after each width change; at width 800 Apply lands at 608 and Cancel at 699.
constexpr int kApplyFromRight = 192;
constexpr int kCancelFromRight = 101;

const LayoutHandler<TForm1> kHandlers[] = {
    {"ModelComboChange", &TForm1::ModelComboChange},
};

void SizeBackground(TForm1& form, const ModelLayout& layout) {
  form.channelBackgrounds.Fondo->SetWidth(layout.fondoWidth);
  form.channelBackgrounds.FondoFinal->SetLeft(layout.fondoFinalLeft);
}

// Channels are 0-based here while combos are numbered from 1, hence channel + 1; a missing combo,
// or an item with no type for that channel, gives nullopt.
std::optional<ChannelType> ComboType(const TForm1& form, int channel) {
  const TComboBox* combo = form.ChannelCombo(channel + 1);
  return combo ? project::ChannelTypeOf(channel, combo->ItemIndex()) : std::nullopt;
}

// The combo's width is left as it is when ChannelComboWidth offers none for the type.
void SetComboWidth(TForm1& form, int channel) {
  if (const auto width = ChannelComboWidth(ComboType(form, channel)))
    form.ChannelCombo(channel + 1)->SetWidth(*width);
}

// Item 0 is selected and ComboIOChange is called directly, so the channel's controls follow the
// reset item.
void ResetChannel(TForm1& form, int channel) {
  TComboBox* combo = form.ChannelCombo(channel + 1);
  combo->SetItemIndex(0);
  form.typeChange.ComboIOChange(combo);
}

// The second combo of a blind pair and the second and third of a fan coil.
void HidePartnerCombos(TForm1& form, int outputCount) {
  // A blind on output index 3 (combo 4) hides combo 5, and a fan coil there hides combos 5 and 6;
  // the k bound stops partners from running past the last output combo.
  for (int output = 0; output < outputCount && output < kOutputChannels; ++output) {
    const auto type = ComboType(form, output);
    const int partners = type == ChannelType::Blinds ? 1 : type == ChannelType::Fancoil ? 2 : 0;
    for (int k = 1; k <= partners && output + k < kOutputChannels; ++k)
      form.ChannelCombo(output + k + 1)->SetVisible(false);
  }
}

void LayOut(TForm1& form) { form.modelChange.AdjustWindowWidth(); }
void Fill(TForm1& form) { form.modelChange.LayoutChannelCombos(); }

}  // namespace

const WindowPart ModelChange::kPart{.handlers = kHandlers, .fillPages = &Fill, .layOut = &LayOut};

void TForm1::ModelComboChange(TObject*) { modelChange.ModelComboChange(); }

void ModelChange::ShowChannelLabels() {
  const project::ModelCounts& counts = form_.State().counts;
  for (int channel = 0; channel < project::kChannelCount; ++channel) {
    const bool output = project::IsOutputChannel(channel);
    const int k = output ? channel : channel - kOutputChannels;
    form_.channelLabelBand.ChannelLabels[static_cast<std::size_t>(channel)]->SetVisible(
        k < (output ? counts.OutputCount : counts.InputCount));
  }
}

// Every combo is hidden first and only the model's combos are shown again; with no known model
// none show, and the background keeps its size.
void ModelChange::LayoutChannelCombos() {
  ShowChannelLabels();
  for (int n = 1; n <= kChannelComboCount; ++n) form_.ChannelCombo(n)->SetVisible(false);
  const int model = form_.modelSelection.ModelCombo->ItemIndex();
  if (project::ModelForIndex(model)) {
    for (const int n : ShownChannelCombos(model)) form_.ChannelCombo(n)->SetVisible(true);
    SizeBackground(form_, ModelLayouts()[static_cast<std::size_t>(model)]);
  }
  // Each pass sizes input k and output k. A blind input also hides the next input's combo, unless
  // it is the last input.
  for (int k = 0; k < kInputChannels; ++k) {
    const int input = kOutputChannels + k;
    SetComboWidth(form_, input);
    if (ComboType(form_, input) == ChannelType::Blinds && k + 1 < kInputChannels)
      form_.ChannelCombo(input + 2)->SetVisible(false);
    SetComboWidth(form_, k);
  }
}

// The width is set before the buttons are placed because their positions are read back from
// Width().
void ModelChange::AdjustWindowWidth() {
  form_.SetWidth(WindowWidthForModel(form_.modelSelection.ModelCombo->ItemIndex()));
  form_.saveAndCloseButtons.Apply->SetLeft(form_.Width() - kApplyFromRight);
  form_.saveAndCloseButtons.Cancel->SetLeft(form_.Width() - kCancelFromRight);
}

void ModelChange::ModelComboChange() {
  session::EditFlags& edits = form_.State().edits;
  edits.ProjectModified = 1;
  edits.ChangeInProgress = 2;
  // The counts are loaded before anything else, because the layout and the resets below read them.
  project::LoadModelCounts(form_.modelSelection.ModelCombo->ItemIndex(), form_.State().counts);
  LayoutChannelCombos();

  // An output is reset when FittedType gives a different type for it, which covers a blind pair or
  // fan coil that no longer fits before the model's last output.
  const project::ModelCounts counts = form_.State().counts;
  // Blind pairs and fan coils that run past the model's last output.
  for (int output = 0; output < counts.OutputCount && output < kOutputChannels; ++output)
    if (const auto type = ComboType(form_, output);
        type && project::FittedType(output, *type, counts) != *type)
      ResetChannel(form_, output);
  // Channels past the model's counts are reset as well. A model with 6 outputs resets outputs 6
  // through kOutputChannels - 1.
  for (int output = counts.OutputCount; output < kOutputChannels; ++output)
    ResetChannel(form_, output);
  for (int input = counts.InputCount; input < kInputChannels; ++input)
    ResetChannel(form_, kOutputChannels + input);

  // The selected index is narrowed to a byte and stored as the blob's model index.
  form_.Data().blob.at(project::BlobOffset::ModelIndex) =
      static_cast<std::uint8_t>(form_.modelSelection.ModelCombo->ItemIndex());
  // The layout is redone because the resets changed combo types, and with them the combo widths.
  LayoutChannelCombos();
  form_.outputScriptMemos.ScriptsLayout();
  MirrorParameterGroups(form_.ChannelControls);
  edits.ChangeInProgress = 0;
  // Partners are hidden only after the second layout, since that layout makes every combo the
  // model shows visible again.
  HidePartnerCombos(form_, counts.OutputCount);
  form_.sceneEditor.LayoutScenes();
  AdjustWindowWidth();
}
