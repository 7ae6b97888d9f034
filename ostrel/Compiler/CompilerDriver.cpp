// The compile entries: run the pure compiler and show its outcome in the window.
#include "ostrel/Compiler/CompilerDriver.h"

namespace compiler {
namespace {

// This line opens the error list after a success, and after an oversize that produced code.
const std::string kNoErrors = "No Errors";

// Syntax and semantic errors share one caption. Ok gives an empty caption, but a box is shown only
// on failure.
std::string Caption(CompileStatus status) {
  switch (status) {
    case CompileStatus::Syntax:
    case CompileStatus::Semantic:
      return "Sintax Error";
    case CompileStatus::Oversize:
      return "Oversize Error";
    case CompileStatus::Internal:
      return "Compiler Error";
    case CompileStatus::Ok:
      break;
  }
  return {};
}

CompileResult CompileAndShow(ScriptCompilerHost& host, const std::string& text) {
  CompileResult result = CompileScript(text);
  // Both memos are cleared and refilled on every compile, whatever its outcome.
  host.ClearInterpretado();
  for (const auto& line : result.logLines) host.AddInterpretadoLine(line);
  host.ClearErrorList();
  // A code that did not fit was otherwise sound: the list says so before the reason.
  const bool codeTooLong = result.status == CompileStatus::Oversize && !result.numericCode.empty();
  if (result.status == CompileStatus::Ok || codeTooLong) host.AddErrorLine(kNoErrors);
  for (const auto& line : result.errorLines) host.AddErrorLine(line);
  if (result.status != CompileStatus::Ok) {
    if (!host.DwMode()) {
      // This takes the first error line, so it relies on CompileScript giving at least one error
      // line for every status other than Ok.
      host.ShowMessageBox(host.ScriptCheckName() + "---" + result.errorLines.front(),
                          Caption(result.status));
    }
    host.SetScriptCheckResult(kScriptCheckFailed);
  }
  return result;
}

}  // namespace

CompileStatus CheckScriptTemp(ScriptCompilerHost& host) {
  return CompileAndShow(host, host.ScriptTempText()).status;
}

ScriptTextCompilation CompileScriptText(ScriptCompilerHost& host, std::string_view text) {
  // With no NUL, find returns npos and substr keeps the whole text.
  const std::string script(text.substr(0, text.find('\0')));
  host.SetScriptTempText(script);
  const CompileResult result = CompileAndShow(host, script);
  return ScriptTextCompilation{result.status, result.code};
}

}  // namespace compiler
