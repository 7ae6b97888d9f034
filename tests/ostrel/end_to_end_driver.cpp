// The configuration program as the end-to-end test runs it: the real program,
// started by the plug-in from the baggage folder, with a user who waits for the
// load and then acts as OSTREL_TEST_ACTION says:
//   "save"    types a new name into the first object's row, then clicks Save
//   "types"   chooses the 6-input, 4-output model, Blinds on O1 (which switches
//             the scenes off) and a dimmer on I3, then clicks Save and confirms
//             the object changes
//   "scenes"  chooses the 6-input, 4-output model and Binary on I1, turns scenes
//             on and sets O1 on and O2 off in scene 0, then saves as "types" does
//   "retype"  chooses Dimmer on I1, then saves as "types" does
//   "cancel"  clicks Cancel
//   "download" opens the Debug page, clicks EnviaProg, writes the image's module
//             pages to the file OSTREL_TEST_IMAGE names, then clicks Cancel
//   "edit"    edits every page (see EditEveryPage), then clicks Save and confirms
//   "report"  writes what the pages show of those edits to the file
//             OSTREL_TEST_REPORT names, one "what value" line each, then clicks Cancel
// With OSTREL_TEST_TIMES naming a file, it notes there when the window became
// editable and when the user acted (steady clock, nanoseconds), its
// resident memory once editable (kB), and the time it had spent in Sleep by then
// and at its end.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ostrel/main_window.h"
#include "ostrel/program.h"
#include "ostrel/project/download_image.h"
#include "ostrel/project/object_table.h"
#include "ostrel/window/function_block_view.h"
#include "ostrel/window/scene_editor_layout.h"
#include "ostrel/window/script_editor.h"
#include "platform/vcl/testing/scripted_dialogs.h"
#include "platform/vcl/testing/user_actions.h"
#include "platform/win32/system.h"

using namespace project;

namespace {

// Short, so that the editable window is noted within a few milliseconds.
constexpr int kWatchIntervalMs = 2;
constexpr const char* kRenamedObject = "Renamed end to end";

void Note(const char* what, long long value) {
  if (const char* path = std::getenv("OSTREL_TEST_TIMES"))
    std::ofstream(path, std::ios::app) << what << ' ' << value << '\n';
}

void NoteTime(const char* what) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  Note(what, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// The moment the user acts, with the time slept until then.
void NoteActed() {
  NoteTime("acted");
  Note("slept_acted", SleptTime().count());
}

// The Debug tab is shown by code here; the access code that shows it is the
// object rows' concern.
void Download() {
  Form1->Debug->SetTabVisible(true);
  user::ActivatePage(*Form1->PageControl, Form1->Debug->PageIndex());
  user::Click(*Form1->debugPage.EnviaProg);
  if (const char* path = std::getenv("OSTREL_TEST_IMAGE")) {
    const auto& bytes = Form1->debugPage.Image->bytes;
    const auto modulePages = static_cast<std::ptrdiff_t>(CountModulePages(*Form1->debugPage.Image));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), modulePages * kImagePageSize);
  }
}

// The first object's name edit gets the new name, as the user would type it.
void RenameFirstObject() {
  const ObjectKey key = Form1->Data().blob.record(0).key();
  for (int family = 0; family < kRowFamilyCount; ++family) {
    const auto rows = static_cast<RowFamily>(family);
    for (int index = 0; index < LayoutOf(rows).channels; ++index)
      for (int row = 0; row < static_cast<int>(LayoutOf(rows).rows.size()); ++row)
        if (RowObjectKey(rows, index, row) == key)
          if (TEdit* edit = Form1->ChannelControls.RowEdit(rows, index, row)) {
            edit->SetText(kRenamedObject);
            return;
          }
  }
}

// The boxes the user answers, from the first one on.
ScriptedDialogs& Dialogs() {
  static ScriptedDialogs dialogs;
  SetDialogService(&dialogs);
  return dialogs;
}

// The Save asks to confirm the object changes; the user says yes.
void SaveConfirmed() {
  Dialogs().Answer(IDYES);
  user::Click(*Form1->saveAndCloseButtons.Apply);
}

void SetScene() {
  user::SelectComboItem(*Form1->modelSelection.ModelCombo, 1);
  user::SelectComboItem(*Form1->ChannelCombo(17), 1);
  user::ActivatePage(*Form1->PageControl, Form1->GeneralParameters->PageIndex());
  user::Click(*Form1->sceneEditor.CheckScenesEnable);
  user::Click(*Form1->RequireComponent<TRadioButton>(SceneRadioName(0, SceneChoice::On)));
  user::Click(*Form1->RequireComponent<TRadioButton>(SceneRadioName(1, SceneChoice::Off)));
  SaveConfirmed();
}

// The pages and the controls that the "edit" user changes and the "report"
// user reads back.
constexpr int kOutputsPage = 0, kParametersPage = 1, kLogicPage = 3;
constexpr int kProgrammerMode = 2, kBlindsItem = 2, kTimerType = 2, kLogicType = 1;
constexpr const char* kScript = "Enciende O1;";

template <class T>
T& Copy(PanelFamily family, int member, int index) {
  return *Form1->ChannelControls.Copy<T>(family, member, index);
}
TEdit& DelayOn() {
  return Copy<TEdit>(PanelFamily::BinaryOutputPanels, BinaryOutputMember::DelayOnEdit, 0);
}
TEdit& BlindTime() {
  return Copy<TEdit>(PanelFamily::BlindOutputPanels, BlindOutputMember::TimeEdit, 1);
}
TMemo& PowerOnScript() {
  return Copy<TMemo>(PanelFamily::ScriptGroupControls, ScriptMember::PowerOnMemo, 0);
}
TCheckBox& Row(int output, int row) {
  return *Form1->ChannelControls.RowCheck(RowFamily::BinaryOutput, output - 1, row);
}
TComboBox& Block(int group, int block, int member) {
  return FunctionBlockView(Form1->ChannelControls, group, block).Combo(member);
}

void PickBlockItem(int group, int block, int member, int item) {
  user::ActivatePage(*Form1->PageControl, kLogicPage);
  user::ActivatePage(*Form1->functionGroups.AluPageControl, group);
  user::SelectComboItem(Block(group, block, member), item);
}

// The script editor is modal: the user types while it is shown.
void TypeScript(TMemo& memo, const char* text) {
  auto* typing = new TTimer(Application);
  typing->SetInterval(kWatchIntervalMs);
  typing->OnTimer = [typing, text](TObject*) {
    if (!VEdicion || !VEdicion->Visible()) return;
    typing->SetEnabled(false);
    user::TypeText(*VEdicion->MemoEdicion, text);
    user::Click(*VEdicion->SpeedButton1);
  };
  user::Click(memo);
}

// Types, rows, parameters, a script and blocks: output 3 becomes a blind
// pair, output 12 loses its status object, output 1 gets its bit script with a
// power-on script, and two blocks a type.
void EditEveryPage() {
  user::SelectComboItem(*Form1->workingMode.ComboBox15, kProgrammerMode);
  user::SelectComboItem(*Form1->ChannelCombo(3), kBlindsItem);
  user::ActivatePage(*Form1->PageControl, kOutputsPage);
  user::Click(Row(12, 1));
  user::Click(Row(1, 2));
  user::ActivatePage(*Form1->PageControl, kParametersPage);
  // An emptied number edit shows "0" at once, in front of which the digits go.
  user::TypeText(DelayOn(), "25");   // "250"
  user::TypeText(BlindTime(), "4");  // "40"
  user::ActivatePage(*Form1->PageControl, Form1->Scripts->PageIndex());
  TypeScript(PowerOnScript(), kScript);
  PickBlockItem(0, 0, BlockMember::TypeCombo, kTimerType);
  PickBlockItem(1, 1, BlockMember::TypeCombo, kLogicType);
  PickBlockItem(1, 1, BlockMember::Input1Combo, 1);
}

void ReportEveryPage() {
  const char* path = std::getenv("OSTREL_TEST_REPORT");
  if (!path) return;
  std::ofstream report(path);
  report << "mode " << Form1->workingMode.ComboBox15->ItemIndex() << '\n';
  report << "type3 " << Form1->ChannelCombo(3)->ItemIndex() << '\n';
  report << "status12 " << Row(12, 1).Checked() << '\n';
  report << "bitScript1 " << Row(1, 2).Checked() << '\n';
  report << "delayOn1 " << DelayOn().Text() << '\n';
  report << "blindTime2 " << BlindTime().Text() << '\n';
  report << "powerOnScript1 " << PowerOnScript().Text() << '\n';
  report << "block00type " << Block(0, 0, BlockMember::TypeCombo).ItemIndex() << '\n';
  report << "block11type " << Block(1, 1, BlockMember::TypeCombo).ItemIndex() << '\n';
  report << "block11input1 " << Block(1, 1, BlockMember::Input1Combo).ItemIndex() << '\n';
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

void Act(const std::string& action) {
  NoteTime("editable");
  Note("slept_editable", SleptTime().count());
  Note("resident_kb", ResidentKb());
  if (action == "save") {
    RenameFirstObject();
    NoteActed();
    user::Click(*Form1->saveAndCloseButtons.Apply);
    return;
  }
  NoteActed();
  if (action == "types") {
    user::SelectComboItem(*Form1->modelSelection.ModelCombo, 1);
    // The demo's scenes lose their object with O1's binary type: a box says so.
    Dialogs().Answer(IDOK);
    user::SelectComboItem(*Form1->ChannelCombo(1), 2);
    user::SelectComboItem(*Form1->ChannelCombo(19), 3);
    SaveConfirmed();
  } else if (action == "scenes") {
    SetScene();
  } else if (action == "retype") {
    user::SelectComboItem(*Form1->ChannelCombo(17), 3);
    SaveConfirmed();
  } else if (action == "edit") {
    EditEveryPage();
    SaveConfirmed();
  } else if (action == "report") {
    ReportEveryPage();
    user::Click(*Form1->saveAndCloseButtons.Cancel);
  } else if (action == "download") {
    Download();
    user::Click(*Form1->saveAndCloseButtons.Cancel);
  } else if (action == "idle") {
    // The user leaves the window open: whatever ends the run ends it.
  } else {
    user::Click(*Form1->saveAndCloseButtons.Cancel);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* action = std::getenv("OSTREL_TEST_ACTION");
  const int status = RunProgram(argc, argv, [action = std::string(action ? action : "cancel")] {
    auto* user = new TTimer(Application);
    user->SetInterval(kWatchIntervalMs);
    user->OnTimer = [user, action](TObject*) {
      const session::SessionState& state = Form1->State();
      if (!state.LoaderStarted || state.loading) return;
      user->SetEnabled(false);
      Act(action);
    };
  });
  Note("slept_end", SleptTime().count());
  return status;
}
