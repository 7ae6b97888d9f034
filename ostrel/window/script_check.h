// The script check on the Debug page: the script, compiler-log and error memos
// the compiler's host shows, and "Convert>>".
#pragma once

#include <string>
#include <vector>

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct ScriptCheck {
  explicit ScriptCheck(TForm1& form) : form_(form) {}
  static const WindowPart kPart;

  TMemo* MemoScriptTemp = nullptr;
  TMemo* MemoErrorList = nullptr;
  TMemo* MemoInterpretado = nullptr;
  TButton* Button4 = nullptr;

  // Puts `lines` into MemoScriptTemp and, unless that is empty, compiles it as a check.
  void CheckScript(const std::vector<std::string>& lines);

 private:
  TForm1& form_;
};
