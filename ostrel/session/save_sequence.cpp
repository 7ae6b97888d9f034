// The Save. Every step that sends is watched: a write that fails keeps the
// window open instead of closing as if the project had been saved.
#include "ostrel/session/save_sequence.h"

#include <array>
#include <exception>

#include "ostrel/Compiler/ScriptCompilerHost.h"
#include "ostrel/project/ets_exchange.h"
#include "ostrel/session/close_sequence.h"
#include "platform/win32/message_box_flags.h"

using project::PipeIo;
using project::PipeLink;

namespace session {
namespace {

constexpr int kOutputCount = 16;

struct ScriptMemoName {
  ScriptMemoKind kind;
  const char* checkName;
};

constexpr std::array<ScriptMemoName, 4> kScriptMemos{{
    {ScriptMemoKind::PowerOn, "P. ON Script O"},
    {ScriptMemoKind::Bit, "Bit Script O"},
    {ScriptMemoKind::Byte, "Byte Script O"},
    {ScriptMemoKind::TwoBytes, "2 Bytes Script O"},
}};

// Forwards to the link's pipe and remembers whether any write fell short.
class WatchedPipe final : public PipeIo {
 public:
  explicit WatchedPipe(PipeIo& inner) : inner_(inner) {}
  void Pause(DWORD milliseconds) override { inner_.Pause(milliseconds); }
  std::size_t Write(HANDLE pipe, const std::uint8_t* data, std::size_t size) override {
    const std::size_t written = inner_.Write(pipe, data, size);
    if (written != size) failed_ = true;
    return written;
  }
  std::size_t Read(HANDLE pipe, std::uint8_t* data, std::size_t size) override {
    return inner_.Read(pipe, data, size);
  }
  bool failed() const { return failed_; }

 private:
  PipeIo& inner_;
  bool failed_ = false;
};

void CheckOutputScripts(Session& s, int output) {
  for (const ScriptMemoName& memo : kScriptMemos) {
    ScriptMemo* shown = s.window.VisibleScriptMemo(output, memo.kind);
    if (!shown) continue;
    std::vector<std::string> lines = shown->Lines();
    TrimScriptMemo(lines);
    shown->SetLines(lines);
    s.state.ScriptCheckName = memo.checkName + std::to_string(output);
    s.window.SetCaption("Checking Syntax:-" + s.state.ScriptCheckName);
    s.window.Repaint();
    s.window.CheckScript(lines);
  }
}

void BeginStep(SessionWindow& window, const char* caption) {
  window.SetCaption(caption);
  window.SetBusyCursor(true);
  window.Repaint();
}

// Publishing adds a dot to the caption per object slot.
void PublishObjectsShowingProgress(Session& s, PipeLink& link) {
  SessionWindow& w = s.window;
  w.ClearLog();
  project::PublishObjects(s.data, link, [&w] {
    w.StepProgress();
    w.SetCaption(w.Caption() + ".");
    w.PumpMessages();
  });
  w.CompleteProgress();
}

enum class SaveOutcome { Sent, Refused, SendFailed };

// The steps after the first, in their fixed order: the objects and associations
// sent, the channel types and the scripts into the blob, the blob sent last.
SaveOutcome SendConfiguration(Session& s, PipeLink& link, const WatchedPipe& pipe) {
  const bool changed = s.state.edits.ProjectModified == 1 || s.state.edits.ObjectNamesModified == 1;
  if (changed) {
    BeginStep(s.window, "Saving..(Proyecto).....");
    PublishObjectsShowingProgress(s, link);
    s.window.PumpMessages();
    if (pipe.failed()) return SaveOutcome::SendFailed;

    BeginStep(s.window, "Saving..(Asoc).........");
    project::SaveAssociationTable(s.data, link);
    s.window.PumpMessages();
    if (pipe.failed()) return SaveOutcome::SendFailed;
  }
  BeginStep(s.window, "Saving..(Estados)......");
  s.window.StoreChannelTypes();
  s.window.PumpMessages();
  BeginStep(s.window, "Saving..(Scripts)......");
  // The first step checked the scripts: only one edited since can be refused here.
  if (!s.window.StoreScriptSlots()) return SaveOutcome::Refused;
  s.window.PumpMessages();
  BeginStep(s.window, "Saving..(Blob).........");
  s.window.PumpMessages();
  link.SendBlock(CmdStoreBlob, s.data.blob.bytes);
  s.window.PumpMessages();
  return pipe.failed() ? SaveOutcome::SendFailed : SaveOutcome::Sent;
}

void EndSave(SessionWindow& window) {
  window.SetBusyCursor(false);
  window.SetCaption(kWindowCaption);
  window.SetApplyEnabled(true);
}

}  // namespace

bool ConfirmObjectChanges(const EditFlags& edits, SessionWindow& window) {
  if (edits.ChangeInProgress != 0) return true;
  return window.MessageBox(kConfirmChangesText, kConfirmChangesCaption, MB_YESNO) == IDYES;
}

void TrimScriptMemo(std::vector<std::string>& lines) {
  while (lines.size() > 1 && lines.back().size() < 2) lines.pop_back();
}

bool CheckVisibleScripts(Session& s) {
  s.state.ScriptCheckResult.clear();
  for (int output = 1; output <= kOutputCount; ++output) {
    try {
      CheckOutputScripts(s, output);
    } catch (const std::exception& e) {
      s.state.ScriptCheckResult = compiler::kScriptCheckFailed;
      s.link.Report("Script check of output " + std::to_string(output) + " failed", e.what());
    }
    s.window.PumpMessages();
  }
  return s.state.ScriptCheckResult != compiler::kScriptCheckFailed;
}

namespace {

// The part of the Save that checks and sends; true when the window is to close.
bool CheckAndSend(Session& s) {
  if (!CheckVisibleScripts(s)) {
    s.window.SetCaption(kWindowCaption);
    s.window.SetApplyEnabled(true);
    return false;
  }

  BeginStep(s.window, "Saving.................");
  // Every value and script is checked before anything is sent, so a refused one
  // sends nothing.
  BeginStep(s.window, "Saving..(Combos).......");
  if (!s.window.StoreControls()) {
    EndSave(s.window);
    return false;
  }
  s.window.PumpMessages();
  s.data.lists.a.terminateEntries();
  s.data.lists.b.terminateEntries();

  WatchedPipe pipe(s.link.io);
  PipeLink link{pipe, s.link.handle, s.link.log};
  const SaveOutcome outcome = SendConfiguration(s, link, pipe);
  EndSave(s.window);
  if (outcome == SaveOutcome::SendFailed)
    s.window.MessageBox(kSendFailedText, kSaveCaption, MB_OK | MB_ICONERROR);
  return outcome == SaveOutcome::Sent;
}

}  // namespace

void SaveAndClose(Session& s) {
  if (s.data.dwMode || s.state.exchangeRunning()) return;
  if (!s.data.loaded.everyLoadSucceeded()) {
    s.window.MessageBox(kUnreadDataText, kSaveCaption, MB_OK | MB_ICONERROR);
    return;
  }
  if (s.state.edits.ProjectModified == 1 && !ConfirmObjectChanges(s.state.edits, s.window)) return;

  s.window.SetApplyEnabled(false);
  s.state.saving = true;
  const bool saved = CheckAndSend(s);
  s.state.saving = false;
  // A refused Save keeps the window and the user's edits, whatever was asked
  // meanwhile; a Save that sent everything closes, which a held close wanted too.
  DropHeldClose(s);
  if (saved) s.window.CloseWindow();
}

}  // namespace session
