// The configuration program as the end-to-end test runs it: the real program,
// started by the plug-in from the baggage folder, with a user who waits for the
// load and then acts as OSTREL_TEST_ACTION says:
//   "save"    types a new name into the first object's row, then clicks Save
//   "types"   chooses the 6-input, 4-output model, Blinds on O1 and a dimmer on
//             I3, then clicks Save and confirms the object changes
//   "cancel"  clicks Cancel
//   "download" opens the Debug page, clicks EnviaProg, writes the image's module
//             pages to the file OSTREL_TEST_IMAGE names, then clicks Cancel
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
#include "platform/vcl/testing/scripted_dialogs.h"
#include "platform/vcl/testing/user_actions.h"
#include "platform/win32/system.h"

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
  user::Click(*Form1->EnviaProg);
  if (const char* path = std::getenv("OSTREL_TEST_IMAGE")) {
    const auto& bytes = Form1->Image->bytes;
    const auto modulePages = static_cast<std::ptrdiff_t>(CountModulePages(*Form1->Image));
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
    user::Click(*Form1->Apply);
  } else if (action == "types") {
    static ScriptedDialogs dialogs;
    SetDialogService(&dialogs);
    dialogs.Answer(IDYES);
    NoteActed();
    user::SelectComboItem(*Form1->ModelCombo, 1);
    user::SelectComboItem(*Form1->ChannelCombo(1), 2);
    user::SelectComboItem(*Form1->ChannelCombo(19), 3);
    user::Click(*Form1->Apply);
  } else if (action == "download") {
    NoteActed();
    Download();
    user::Click(*Form1->Cancel);
  } else {
    NoteActed();
    user::Click(*Form1->Cancel);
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
