// The channel settings' way into the device blob: the window reads its
// controls for the store through the control tables and the layout's names,
// and the Save stores them, every value and script checked first.
#include <optional>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_parameters.h"
#include "ostrel/project/script_store.h"
#include "ostrel/session/save_sequence.h"
#include "ostrel/window/window_controls.h"
#include "platform/win32/message_box_flags.h"

namespace {

bool Store(TForm1& form) { return form.StoreChannelSettings(); }

}  // namespace

const WindowPart TForm1::kChannelSettings{.storeControls = &Store};

void TForm1::StoreChannelTypes() {
  ::StoreChannelTypes(Data().blob, WindowParameterControls(*this));
}

std::optional<ParameterRefusal> TForm1::StoreChannelParameters() {
  return ::StoreChannelParameters(Data().blob, WindowParameterControls(*this), sceneEditor.Scenes);
}

bool TForm1::ScriptsFitTheirSlots() {
  const std::vector<ScriptName> overlong = OverlongScripts(Data(), outputScriptMemos.ScriptTexts());
  if (overlong.empty()) return true;
  std::string text;
  for (const ScriptName& script : overlong)
    text += (text.empty() ? "" : "\r\n") + OverlongScriptMessage(script);
  MessageBox(text, session::kSaveCaption, MB_OK | MB_ICONERROR);
  return false;
}

// Every value and script is checked before anything is stored, so a refused
// field or an overlong script leaves the blob as it was and the window open.
bool TForm1::StoreChannelSettings() {
  if (!ScriptsFitTheirSlots()) return false;
  if (const auto refusal = StoreChannelParameters()) {
    MessageBox(RefusalMessage(*refusal), session::kSaveCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

bool TForm1::StoreScriptSlots() {
  return ScriptsFitTheirSlots() && outputScriptMemos.StoreScripts();
}
