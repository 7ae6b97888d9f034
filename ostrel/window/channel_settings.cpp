// The channel settings' way into the device blob: the window reads its
// controls for the store through the control tables and the layout's names,
// and the Save stores them with the scripts, all or nothing.
#include <optional>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_parameters.h"
#include "ostrel/project/parameter_controls.h"
#include "ostrel/project/script_store.h"
#include "ostrel/session/save_sequence.h"
#include "platform/win32/message_box_flags.h"

namespace {

class WindowParameterControls final : public ParameterControls {
 public:
  explicit WindowParameterControls(const TForm1& form) : form_(form) {}

  int ItemIndex(const ControlId& control) const override {
    const auto* combo = dynamic_cast<const TComboBox*>(Find(control));
    return combo ? combo->ItemIndex() : -1;
  }
  std::string Text(const ControlId& control) const override {
    const TControl* found = Find(control);
    return found ? found->Text() : std::string();
  }
  bool Checked(const ControlId& control) const override {
    const auto* check = dynamic_cast<const TCheckBox*>(Find(control));
    return check && check->Checked();
  }
  bool RowTicked(RowFamily family, int index, int row) const override {
    const TCheckBox* check = form_.ChannelControls.RowCheck(family, index, row);
    return check && check->Checked();
  }
  std::string RowText(RowFamily family, int index, int row) const override {
    const TEdit* edit = form_.ChannelControls.RowEdit(family, index, row);
    return edit ? edit->Text() : std::string();
  }

 private:
  const TControl* Find(const ControlId& control) const {
    if (control.family)
      return form_.ChannelControls.CopyControl(*control.family, control.member, control.index);
    return dynamic_cast<const TControl*>(form_.FindComponent(control.name));
  }

  const TForm1& form_;
};

}  // namespace

void TForm1::StoreChannelTypes() {
  ::StoreChannelTypes(Data().blob, WindowParameterControls(*this));
}

std::optional<ParameterRefusal> TForm1::StoreChannelParameters() {
  return ::StoreChannelParameters(Data().blob, WindowParameterControls(*this), Scenes);
}

// Every value is checked before anything is stored, so a refused field or an
// overlong script leaves the blob as it was and the window open.
bool TForm1::StoreChannelSettings() {
  const ScriptMemoTexts scripts = ScriptTexts();
  const std::vector<ScriptName> overlong = OverlongScripts(Data(), scripts);
  if (!overlong.empty()) {
    std::string text;
    for (const ScriptName& script : overlong)
      text += (text.empty() ? "" : "\r\n") + OverlongScriptMessage(script);
    MessageBox(text, session::kSaveCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  if (const auto refusal = StoreChannelParameters()) {
    MessageBox(RefusalMessage(*refusal), session::kSaveCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  StoreChannelTypes();
  ::StoreScripts(Data(), scripts);
  return true;
}
