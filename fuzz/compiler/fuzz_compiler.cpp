// Any text through the script compiler: it must never crash, throw or fail inside,
// and what it writes must be code the device can run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "ostrel/Compiler/ScriptCompiler.h"

namespace {

using compiler::CompiledScript;
using compiler::CompileResult;
using compiler::CompileStatus;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsCompare(std::uint8_t opcode) { return opcode >= 60 && opcode <= 71; }

// Every written word carries an opcode of the table, words are written without gaps,
// and every jump of a complete script lands inside it or right after its last word.
void CheckWords(const CompiledScript& code, bool complete) {
  static const std::set<std::uint8_t> kOpcodes = {4,  30, 31, 35, 36, 38, 42, 43, 44, 46, 47,
                                                  50, 51, 52, 53, 54, 55, 58, 59, 60, 61, 62,
                                                  63, 64, 65, 66, 67, 68, 69, 70, 71, 200};
  int written = 0;
  while (written < compiler::kScriptWords && code[4 * written + 1] != 0xFF) ++written;
  for (int b = 4 * written; b < compiler::kCompiledScriptSize; ++b) Require(code[b] == 0xFF);
  for (int w = 0; w < written; ++w) {
    const std::uint8_t opcode = code[4 * w + 1];
    Require(kOpcodes.count(opcode) == 1);
    const bool jumpWord =
        IsCompare(opcode) && w > 0 && IsCompare(code[4 * (w - 1) + 1]) && code[4 * w] == 0;
    if (!complete || !(opcode == 35 || jumpWord)) continue;
    const int target = code[4 * w + 2] * 256 + code[4 * w + 3];
    Require(target <= written);
  }
}

std::string WithoutCarriageReturns(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result.push_back(text[i]);
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CompileResult result = compiler::CompileScript(text);
  Require(result.code.size() == 256);
  Require(result.status != CompileStatus::Internal);
  Require((result.status == CompileStatus::Ok) == result.errorLines.empty());
  if (result.status == CompileStatus::Ok || result.status == CompileStatus::Oversize) {
    CheckWords(result.code, result.status == CompileStatus::Ok);
  } else {
    for (auto byte : result.code) Require(byte == 0xFF);
  }
  const CompileResult again = compiler::CompileScript(text);
  Require(again.code == result.code && again.errorLines == result.errorLines);
  if (size <= compiler::kMaxScriptTextLength) {
    const CompileResult unix = compiler::CompileScript(WithoutCarriageReturns(text));
    Require(unix.code == result.code && unix.status == result.status);
  }
  return 0;
}
