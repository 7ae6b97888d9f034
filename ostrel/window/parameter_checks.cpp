// The range checks of the numeric parameter edits: the channel panels' byte
// edits (their copies take the check from the template) and the function
// groups' 16-bit constants.
#include "ostrel/window/parameter_checks.h"

#include "ostrel/main_window.h"
#include "ostrel/project/number_text.h"

namespace {

const LayoutHandler<TForm1> kHandlers[] = {
    {"MAX255Change", &TForm1::MAX255Change},
    {"Edit_FBG_CT1Change", &TForm1::Edit_FBG_CT1Change},
};

}  // namespace

const WindowPart ParameterChecks::kPart{.handlers = kHandlers};

void ParameterChecks::KeepWholeNumber(TObject* sender, int limit) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  if (!edit) return;
  const auto value = project::WholeNumber(edit->Text());
  if (!value || *value < 0 || *value > limit) edit->SetText("0");
}

void TForm1::Edit_FBG_CT1Change(TObject* Sender) {
  ParameterChecks::KeepWholeNumber(Sender, ParameterChecks::kWordLimit);
}

void TForm1::MAX255Change(TObject* Sender) {
  ParameterChecks::KeepWholeNumber(Sender, ParameterChecks::kByteLimit);
}
