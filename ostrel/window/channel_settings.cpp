// The channel settings' way into the device blob: the window reads its
// controls for the store through the control tables and the layout's names,
// and the Save stores them, every value and script checked first.
#include "ostrel/window/channel_settings.h"

#include <string>
#include <vector>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_parameters.h"
#include "ostrel/project/output_scripts.h"
#include "ostrel/project/script_store.h"
#include "ostrel/session/save_sequence.h"
#include "ostrel/window/message_box.h"
#include "ostrel/window/window_controls.h"
#include "platform/win32/message_box_flags.h"

namespace {

bool Store(TForm1& form) { return form.channelSettings.StoreChannelSettings(); }

}  // namespace

const WindowPart ChannelSettings::kPart{.storeControls = &Store};

void TForm1::StoreChannelTypes() { channelSettings.StoreChannelTypes(); }

bool TForm1::StoreScriptSlots() { return channelSettings.StoreScriptSlots(); }

void ChannelSettings::StoreChannelTypes() {
  project::StoreChannelTypes(form_.Data().blob, WindowParameterControls(form_));
}

std::optional<project::ParameterRefusal> ChannelSettings::StoreChannelParameters() {
  return project::StoreChannelParameters(form_.Data().blob, WindowParameterControls(form_),
                                         form_.sceneEditor.Scenes);
}

bool ChannelSettings::ScriptsFitTheirSlots() {
  const std::vector<project::ScriptName> overlong =
      project::OverlongScripts(form_.Data(), form_.outputScriptMemos.ScriptTexts());
  if (overlong.empty()) return true;
  std::string text;
  for (const project::ScriptName& script : overlong)
    text += (text.empty() ? "" : "\r\n") + project::OverlongScriptMessage(script);
  WindowMessageBox(text, session::kSaveCaption, MB_OK | MB_ICONERROR);
  return false;
}

// Every value and script is checked before anything is stored, so a refused
// field or an overlong script leaves the blob as it was and the window open.
bool ChannelSettings::StoreChannelSettings() {
  if (!ScriptsFitTheirSlots()) return false;
  if (const auto refusal = StoreChannelParameters()) {
    WindowMessageBox(project::RefusalMessage(*refusal), session::kSaveCaption,
                     MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

bool ChannelSettings::StoreScriptSlots() {
  return ScriptsFitTheirSlots() && form_.outputScriptMemos.StoreScripts();
}
