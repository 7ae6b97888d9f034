// The update check: on request it fetches the update program, the three program
// files, their manifest and its signature into the baggage folder, one GET after
// the other, and starts the update program only when every file matches the
// signed manifest. Timer5 carries the check from one finished GET to the next.
#include "ostrel/window/update_check.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"
#include "ostrel/main_window.h"
#include "ostrel/session/update_files.h"
#include "ostrel/session/update_verification.h"
#include "ostrel/window/message_box.h"
#include "platform/http/nmhttp.h"
#include "platform/win32/folder.h"
#include "platform/win32/message_box_flags.h"
#include "platform/win32/process.h"

namespace {

// The Timer5 tick while a check runs; every path that ends or finishes a check sets the interval
// to 0.
constexpr int kTickMs = 1000;
constexpr const char* kCheckCaption = "Check Updates";
constexpr const char* kNoUpdatesCaption = "No Updates";

// The piece is placed inside Form1's object, because kPart names Form1 as its parent; the names of
// its handlers resolve through kHandlers.
std::string Layout() {
  return R"(object Button6: TButton
  Left = 316
  Top = 668
  Width = 110
  Height = 28
  Caption = 'Check Updates'
  OnClick = Button6Click
end
object Timer5: TTimer
  Enabled = True
  Interval = 1000
  OnTimer = Timer5Timer
end
)";
}

const LayoutHandler<TForm1> kHandlers[] = {
    {"Button6Click", &TForm1::Button6Click},
    {"Timer5Timer", &TForm1::Timer5Timer},
};

// Runs after the layout is loaded, so the button and the timer already exist. The HTTP client is
// made in code with the form as owner, and its events go through the form's methods to this part.
void Bind(TForm1& form) {
  UpdateCheck& check = form.updateCheck;
  check.Button6 = form.RequireComponent<TButton>("Button6");
  check.Timer5 = form.RequireComponent<TTimer>("Timer5");
  check.NMHTTP1 = new TNMHTTP(&form);
  check.NMHTTP1->SetName("NMHTTP1");
  check.NMHTTP1->OnSuccess = [&form](TCmdType command) { form.NMHTTP1Success(command); };
  check.NMHTTP1->OnFailure = [&form](TCmdType command) { form.NMHTTP1Failure(command); };
  check.NMHTTP1->OnPacketRecvd = [&form](TObject* sender) { form.NMHTTP1PacketRecvd(sender); };
}

// Every file a check may have fetched into the folder, answers and their headers.
std::vector<std::string_view> UpdateFileNames() {
  // The update program's pair comes first, then the pair of each table row; RemoveUpdateFiles is
  // the only user.
  std::vector<std::string_view> names{session::kUpdateProgram.localName,
                                      session::kUpdateProgram.headerName};
  for (const session::UpdateFile& file : session::UpdateTable) {
    names.push_back(file.localName);
    names.push_back(file.headerName);
  }
  return names;
}

}  // namespace

const WindowPart UpdateCheck::kPart{
    .parent = "Form1", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};

void TForm1::Button6Click(TObject*) { updateCheck.Button6Click(); }

// Both counters start at -1, and the update program is fetched first with mode 0700. Example with
// a two-row table: a success makes Done 0, and a tick starts row 0 (Started 0). Its success makes
// Done 1, and a tick starts row 1 (Started 1). Its success makes Done 2, and the next tick sees 2
// >= 2 and finishes.
void UpdateCheck::Button6Click() {
  Timer5->SetInterval(kTickMs);
  Button6->SetEnabled(false);
  UpdateInProgress = true;
  UpdateDoneCount = -1;
  UpdateStartedCount = -1;
  // Releasing the folder makes the first GET open and judge the folder again.
  folder_.reset();
  if (!StartUpdateGet(session::kUpdateProgram, 0700)) EndUpdate();
}

// The folder is opened once per check, on the first call, and later calls reuse it. An empty
// reason means success. Any reason, from opening the folder or from building the URL, is logged
// and the GET is not started.
bool UpdateCheck::StartUpdateGet(const session::UpdateFile& file, unsigned bodyMode) {
  const std::string& folder = form_.State().baggage.path;
  std::string why;
  if (!folder_) {
    auto opened = std::make_shared<Folder>();
    why = session::OpenUpdateFolder(folder, *opened);
    if (why.empty()) folder_ = std::move(opened);
  }
  const std::optional<std::string> url =
      why.empty() ? session::UpdateUrl(CurrentSettings().updateEndpoint, file, why) : std::nullopt;
  if (!url) {
    form_.AppendLog(why);
    return false;
  }
  NMHTTP1->SetFolder(folder_);
  NMHTTP1->SetHeader(folder + std::string(file.headerName));
  NMHTTP1->SetBody(folder + std::string(file.localName));
  NMHTTP1->SetBodyMode(bodyMode);
  Button6->SetCaption("Updating");
  try {
    // A GET that throws is logged and counts as not started, so the caller ends the check.
    NMHTTP1->Get(*url);
  } catch (const Exception& error) {
    form_.AppendLog(std::string("HTTP GET not started: ") + error.what());
    return false;
  }
  return true;
}

void TForm1::NMHTTP1Success(TCmdType command) { updateCheck.NMHTTP1Success(command); }

void UpdateCheck::NMHTTP1Success(TCmdType command) {
  if (command != TCmdType::CmdGET) return;
  form_.AppendLog(NMHTTP1->Body() + " HTTP GET Successful");
  // Only GETs count; the timer sees Done differ from Started and starts the next row.
  ++UpdateDoneCount;
  form_.progressDisplay.ProgressBar1->SetVisible(false);
}

void TForm1::NMHTTP1Failure(TCmdType command) { updateCheck.NMHTTP1Failure(command); }

void UpdateCheck::NMHTTP1Failure(TCmdType command) {
  if (command != TCmdType::CmdGET) return;
  form_.AppendLog("HTTP GET Failed");
  if (!NMHTTP1->LastError().empty()) form_.AppendLog(NMHTTP1->LastError());
  // Any failed GET ends the whole check, and the files fetched so far are removed.
  EndUpdate();
}

void TForm1::NMHTTP1PacketRecvd(TObject*) { StepProgress(); }

void TForm1::Timer5Timer(TObject*) { updateCheck.Timer5Timer(); }

void UpdateCheck::Timer5Timer() {
  // A nested tick, such as one during the message box FinishUpdate shows, returns at once.
  if (UpdateTimerBusy) return;
  UpdateTimerBusy = true;
  if (UpdateInProgress) form_.StepProgress();
  // While a GET runs, Done equals Started and the tick only steps the progress.
  if (UpdateInProgress && UpdateDoneCount != UpdateStartedCount) {
    // Done reaching the table size means every row has been fetched.
    if (UpdateDoneCount >= static_cast<int>(session::UpdateTable.size())) {
      FinishUpdate();
    } else if (StartUpdateGet(session::UpdateTable[static_cast<std::size_t>(UpdateDoneCount)],
                              0600)) {
      ++UpdateStartedCount;
    } else {
      EndUpdate();
    }
  }
  UpdateTimerBusy = false;
}

void UpdateCheck::FinishUpdate() {
  if (!folder_) return EndUpdate();
  session::UpdateVerification verified =
      session::VerifyUpdate(*folder_, CurrentSettings().updateVerificationKey);
  if (!verified.verified) {
    form_.AppendLog(verified.problem);
    EndUpdate();
    return;
  }
  UpdateInProgress = false;
  form_.progressDisplay.ProgressBar1->SetVisible(false);
  Timer5->SetInterval(0);
  const std::string program(session::kUpdateProgram.localName);
  // A result of 31 or less is taken as a failure to start.
  if (WinExecOpened(verified.program, program.c_str()) <= 31) {
    form_.AppendLog("The update program could not be started: " + SystemErrorText());
    EndUpdate();
    return;
  }
  // After a successful start the files are left in place for the update program; only the
  // reference to the folder is dropped.
  UpdateDoneCount = UpdateStartedCount = -1;
  folder_.reset();
  Button6->SetEnabled(true);
  Button6->SetCaption(kCheckCaption);
  WindowMessageBox("Plug-In Updated. Please Restart ETS for use new updates", "Plug-In Updated",
                   MB_OK);
}

// A check that does not start the update leaves none of its files: unverified files
// must not lie where a later run could take them for an update.
void UpdateCheck::EndUpdate() {
  Button6->SetCaption(kNoUpdatesCaption);
  UpdateInProgress = false;
  Timer5->SetInterval(0);
  form_.progressDisplay.ProgressBar1->SetVisible(false);
  RemoveUpdateFiles();
}

void UpdateCheck::AbortUpdate() {
  // Does nothing unless a check is running; it does not change the timer or the button.
  if (!UpdateInProgress) return;
  NMHTTP1->Abort();
  UpdateInProgress = false;
  RemoveUpdateFiles();
}

// Only from the folder the check opened to write into: nothing was fetched into another.
void UpdateCheck::RemoveUpdateFiles() {
  if (!folder_) return;
  for (const std::string_view name : UpdateFileNames()) {
    std::string why;
    // A failed removal is ignored, and the reason is dropped.
    folder_->RemoveRegular(name, why);
  }
  // Dropping the folder makes the next check open it afresh.
  folder_.reset();
}
