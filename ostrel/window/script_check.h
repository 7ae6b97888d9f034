// The script check on the Debug page: the script, compiler-log and error memos,
// "Convert>>", and the compiler's host over them.
#pragma once

#include <string>
#include <vector>

#include "ostrel/Compiler/ScriptCompilerHost.h"
#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct ScriptCheck final : compiler::ScriptCompilerHost {
  explicit ScriptCheck(TForm1& form) : form_(form) {}
  static const WindowPart kPart;

  TMemo* MemoScriptTemp = nullptr;
  TMemo* MemoErrorList = nullptr;
  TMemo* MemoInterpretado = nullptr;
  TButton* Button4 = nullptr;

  // Puts `lines` into MemoScriptTemp and, unless that is empty, compiles it as a check.
  void CheckScript(const std::vector<std::string>& lines);

  std::string ScriptTempText() const override;
  void SetScriptTempText(const std::string& text) override;
  void ClearErrorList() override;
  void AddErrorLine(const std::string& line) override;
  void ClearInterpretado() override;
  void AddInterpretadoLine(const std::string& line) override;
  void ShowMessageBox(const std::string& text, const std::string& caption) override;
  bool DwMode() const override;
  std::string ScriptCheckName() const override;
  void SetScriptCheckResult(const std::string& result) override;

 private:
  TForm1& form_;
};
