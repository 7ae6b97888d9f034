// The compiler as one pure function: script text in; status, code, error lines and
// the compile log out. Nothing here touches a window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/Compiler/CodeGenerator.h"

namespace compiler {

// The longest script text, in its stored 8-bit encoding: the editor hands the
// compiler a 2,048-byte buffer with its terminating NUL.
inline constexpr std::size_t kMaxScriptTextLength = 2047;

enum class CompileStatus { Ok, Syntax, Semantic, Oversize, Internal };

struct CompileResult {
  CompileStatus status = CompileStatus::Ok;
  CompiledScript code{};  // all 0xFF unless the compile got as far as assembly
  // What went wrong, one line each; empty on success.
  std::vector<std::string> errorLines;
  // The compile log: banners, the token listing, the numeric code, the byte dump.
  std::vector<std::string> logLines;
  std::string intermediateCode;
  std::string numericCode;
};

// Compiles one script text. Never throws; a failure inside is an Internal status.
CompileResult CompileScript(std::string_view text) noexcept;

}  // namespace compiler
