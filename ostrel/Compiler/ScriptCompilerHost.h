// What the compile entries need of the main window: its three Debug-page memos, the
// message box, the hidden-run flag and the check name and result members.
#pragma once

#include <string>

namespace compiler {

// The check result a failed compile leaves (SetScriptCheckResult); the Save
// refuses while a script's check says so.
inline constexpr const char* kScriptCheckFailed = "Error";

class ScriptCompilerHost {
 public:
  // MemoScriptTemp: the text being compiled.
  virtual std::string ScriptTempText() const = 0;
  virtual void SetScriptTempText(const std::string& text) = 0;
  // MemoErrorList: the error lines of the last compile, or "No Errors".
  virtual void ClearErrorList() = 0;
  virtual void AddErrorLine(const std::string& line) = 0;
  // MemoInterpretado: the compile log.
  virtual void ClearInterpretado() = 0;
  virtual void AddInterpretadoLine(const std::string& line) = 0;
  // A modal box with an OK button and no icon.
  virtual void ShowMessageBox(const std::string& text, const std::string& caption) = 0;
  // The hidden run ("-dw") shows no box.
  virtual bool DwMode() const = 0;
  virtual std::string ScriptCheckName() const = 0;
  virtual void SetScriptCheckResult(const std::string& result) = 0;

 protected:
  ~ScriptCompilerHost() = default;
};

}  // namespace compiler
