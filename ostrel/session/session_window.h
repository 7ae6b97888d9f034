// What the load, the Save and the close need of the main window: the feedback
// while they run, and coarse steps that each part of the window carries out for
// its own controls. TForm1 implements it; tests use a recording stand-in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ostrel/project/message_log.h"
#include "ostrel/project/parameter_controls.h"

namespace session {

// The four script memos of an output, in the order the Save checks them.
enum class ScriptMemoKind { PowerOn, Bit, Byte, TwoBytes };

class ScriptMemo {
 public:
  virtual std::vector<std::string> Lines() const = 0;
  virtual void SetLines(const std::vector<std::string>& lines) = 0;

 protected:
  ~ScriptMemo() = default;
};

class SessionWindow : public project::MessageLog {
 public:
  // Feedback while a sequence runs: the log (Memo1), caption, cursor and progress bar.
  virtual void ClearLog() = 0;
  virtual void RepaintLog() = 0;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  virtual void Repaint() = 0;
  virtual void PumpMessages() = 0;
  virtual void StepProgress() = 0;
  virtual void CompleteProgress() = 0;  // the progress bar full

  // The load's steps, in this order.
  // Every page's controls to their start values (their change handlers may fire).
  virtual void ResetPages() = 0;
  // The per-channel controls, made once per start (a later call does nothing).
  virtual void BuildChannelPanels() = 0;
  // Every page shows the project data, the selected model first.
  virtual void FillPages() = 0;
  // The outputs' scripts from the blob's slots into their memos, once the
  // channel types are shown.
  virtual void LoadScripts() = 0;
  // The object rows, parameters, blocks, Enable objects, scenes and working
  // mode from the blob, once the scripts are in their memos.
  virtual void LoadObjectRows() = 0;
  // The object rows' name edits follow their boxes; rows and blocks get their hints.
  virtual void RefreshObjectRows() = 0;
  // Hints on, the progress bar away, the pages open for editing.
  virtual void ShowEditable() = 0;
  // The window's size and the places of its controls for the selected model.
  virtual void LayOutWindow() = 0;

  // Save and close. The Save's stores, in this order.
  // Every page's controls but the channel types and scripts into the project
  // data, before the Save sends anything; false, with the user told why, when a
  // value or a script is refused and nothing was stored.
  virtual bool StoreControls() = 0;
  // The channel-type combos into the blob.
  virtual void StoreChannelTypes() = 0;
  // The script slots rebuilt from the memos; false, with the user told why, when
  // a script is refused and the slots stay as they were.
  virtual bool StoreScriptSlots() = 0;
  virtual void SetApplyEnabled(bool enabled) = 0;
  virtual void SetCancelEnabled(bool enabled) = 0;
  // The application's message box; returns the button answered (IDYES, IDNO, IDOK).
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
  // The output's memo of that kind when it is visible, else nullptr (output 1..16).
  virtual ScriptMemo* VisibleScriptMemo(int output, ScriptMemoKind kind) = 0;
  // Puts `lines` into MemoScriptTemp and, unless that is empty, compiles it as a check.
  virtual void CheckScript(const std::vector<std::string>& lines) = 0;
  // Closes the main window, which runs its close handler.
  virtual void CloseWindow() = 0;

  // The channel controls as the device memory image reads them.
  virtual const project::ParameterControls& ImageControls() const = 0;

 protected:
  ~SessionWindow() = default;
};

}  // namespace session
