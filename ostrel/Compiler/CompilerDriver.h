// The two compile entries of the main window, over ScriptCompilerHost: the check of
// MemoScriptTemp (TForm1::Button4Click) and CompileScriptText for the memory image.
#pragma once

#include <string_view>

#include "ostrel/Compiler/ScriptCompiler.h"
#include "ostrel/Compiler/ScriptCompilerHost.h"

namespace compiler {

// Compiles the text of MemoScriptTemp as a check and discards the code. Fills the
// memos, shows a box on failure (not in the hidden run) and sets ScriptCheckResult to
// kScriptCheckFailed; a success leaves ScriptCheckResult as the caller set it.
CompileStatus CheckScriptTemp(ScriptCompilerHost& host);

struct ScriptTextCompilation {
  CompileStatus status = CompileStatus::Ok;
  CompiledScript code{};  // all 0xFF after a failed compile, first 64 words on oversize
};

// Puts the text (up to its first NUL) into MemoScriptTemp and compiles it with the
// same effects as CheckScriptTemp.
ScriptTextCompilation CompileScriptText(ScriptCompilerHost& host, std::string_view text);

}  // namespace compiler
