// What the load, the Save and the close need of the main window beyond the
// project operations' view of it. TForm1 implements it; tests use a recording
// stand-in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ostrel/project/project_window.h"

// The four script memos of an output, in the order the Save checks them.
enum class ScriptMemoKind { PowerOn, Bit, Byte, TwoBytes };

class ScriptMemo {
 public:
  virtual std::vector<std::string> Lines() const = 0;
  virtual void SetLines(const std::vector<std::string>& lines) = 0;

 protected:
  ~ScriptMemo() = default;
};

class SessionWindow : public ProjectWindow {
 public:
  // Load.
  virtual void ResetChannelCombos() = 0;  // Combo1..Combo32 to item 0, pumping after each
  virtual void LoadModelCounts() = 0;     // OutputCount/InputCount from ModelCombo
  virtual void LayoutChannelCombos() = 0;
  virtual void EnableHints() = 0;  // ShowHint on and the window enabled
  virtual void HideProgressBar() = 0;
  virtual void SetPageControlEnabled(bool enabled) = 0;
  virtual void AdjustWindowWidth() = 0;

  // Save and close.
  virtual void SetApplyEnabled(bool enabled) = 0;
  virtual void SetCancelEnabled(bool enabled) = 0;
  // The application's message box; returns the button answered (IDYES, IDNO, IDOK).
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
  // The output's memo of that kind when it is visible, else nullptr (output 1..16).
  virtual ScriptMemo* VisibleScriptMemo(int output, ScriptMemoKind kind) = 0;
  virtual void SetScriptTempLines(const std::vector<std::string>& lines) = 0;
  virtual int ScriptTempLineCount() const = 0;
  // Compiles MemoScriptTemp as a check (TForm1::Button4Click).
  virtual void CompileScriptTemp() = 0;
  // Closes the main window, which runs its close handler.
  virtual void CloseWindow() = 0;

 protected:
  ~SessionWindow() = default;
};
