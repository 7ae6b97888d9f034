// TForm1's construction: it joins the window's parts, each a concern defined in
// its own file under ostrel/window/. A new concern adds its part to this list.
#include "ostrel/main_window.h"

#include "common/settings.h"
#include "ostrel/session/baggage_folder.h"
#include "ostrel/session/command_line.h"
#include "ostrel/startup.h"
#include "ostrel/window/parameter_checks.h"
#include "platform/win32/win_types.h"

TForm1* Form1 = nullptr;

namespace {

// In the order their layout pieces join: a piece's parent comes before it. One
// line per part, so that a new part adds one line. The order of the steps is
// the step order's below, not this one.
// clang-format off
const WindowPart* const kParts[] = {
    &TForm1::kFrame,
    &BuiltControlStates::kPart,
    &ModelSelection::kPart,
    &TForm1::kChannelCombos,
    &FunctionGroups::kPart,
    &ChannelBackgrounds::kPart,
    &ChannelLabelBand::kPart,
    &TForm1::kOutputTemplates,
    &TForm1::kParameterTemplates,
    &TForm1::kScriptTemplates,
    &TForm1::kBlockTemplates,
    &ChannelTypesLoad::kPart,
    &TemplatesPage::kPart,
    &UpdateCheck::kPart,
    &ExchangeLog::kPart,
    &ScriptCheck::kPart,
    &DebugPage::kPart,
    &DebugPage::kDownloadButtonPart,
    &ProgressDisplay::kPart,
    &SaveAndCloseButtons::kPart,
    &StartLoad::kPart,
    &TypeChange::kPart,
    &ModelChange::kPart,
    &ObjectRows::kPart,
    &ParameterChecks::kPart,
    &InputsSettings::kPart,
    &BlindsSettings::kPart,
    &WorkingMode::kPart,
    &SceneEditor::kPart,
    &AdvancedMode::kPart,
    &NotificationList::kPart,
    &TForm1::kPageChange,
    &ChannelSettings::kPart,
};
// clang-format on

// The parts with a share in the load's and the Save's steps, in the order each
// step runs through them: the pages' built state is kept before anything shows
// the project and put back before anything resets, the model is shown before
// the channel types and the model's layout, the window's width is set before
// the scenes and the assistant lay out their controls.
// clang-format off
const WindowPart* const kStepOrder[] = {
    &BuiltControlStates::kPart,
    &TForm1::kChannelCombos,
    &ModelSelection::kPart,
    &ChannelTypesLoad::kPart,
    &DebugPage::kPart,
    &ModelChange::kPart,
    &SceneEditor::kPart,
    &AdvancedMode::kPart,
    &ChannelSettings::kPart,
};
// clang-format on

}  // namespace

TForm1::TForm1(TComponent* AOwner, project::PipeIo& pipe)
    : TForm(AOwner),
      data_(std::make_unique<project::ProjectData>()),
      link_{pipe, INVALID_HANDLE_VALUE, nullptr},
      session_{*data_, link_, state_, *this} {
  Form1 = this;
  data_->dwMode = session::IsHiddenRun(Startup().commandLine);
  // Found once at start, before the parts bind: the Templates page lists it,
  // the update writes into it and the load says when it is missing.
  state_.baggage = session::LocateBaggageFolder(
      session::ReadCommonProgramFiles(), CurrentSettings().baggageNumber, Startup().programPath);
  CheckStepOrder(kParts, kStepOrder);
  LoadWindowParts(*this, kParts);
  link_.log = this;
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::ResetPages() { RunPartStep(*this, kStepOrder, &WindowPart::resetPages); }

void TForm1::FillPages() { RunPartStep(*this, kStepOrder, &WindowPart::fillPages); }

void TForm1::LayOutWindow() { RunPartStep(*this, kStepOrder, &WindowPart::layOut); }

bool TForm1::StoreControls() { return RunPartStores(*this, kStepOrder); }
