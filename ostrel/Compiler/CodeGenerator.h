// The back end: intermediate code to numeric code (Translate), jumps to word indexes
// (ResolveJumps) and numeric code to the 256 bytes the device runs (Assemble).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <stack>
#include <string>
#include <vector>

#include "ostrel/Compiler/NumericCode.h"

namespace compiler {

inline constexpr int kScriptWords = 64;
inline constexpr int kCompiledScriptSize = 4 * kScriptWords;
using CompiledScript = std::array<std::uint8_t, kCompiledScriptSize>;

// One instruction whose operands are still being read.
struct info_instruccion {
  int operandsSeen = 0;
  int operandCount = 0;
  std::string mnemonic;
};

struct AssembledScript {
  CompiledScript code{};
  bool oversize = false;  // the first 64 words are kept
  std::string fault;      // non-empty: a line the assembler cannot encode
};

class CodeGenerator {
 public:
  explicit CodeGenerator(const std::string& intermediateCode);

  // Pairs every mnemonic with its operands, emits the numeric code and resolves the
  // jumps. Code that the code walk cannot have written sets `fault`.
  void Translate();
  AssembledScript Assemble() const;

  NumericCode codeText;
  std::stack<std::string> operandStack;
  std::stack<info_instruccion> pendingStack;
  std::vector<std::string> irLines;
  std::map<std::string, int> labels;
  std::string fault;

 private:
  // Emits the completed instruction on top of pendingStack; true when it left its
  // result in the temporary var11 for an enclosing instruction.
  bool EmitInstruction();
  void EmitTelegram();
  void EmitOperation(const std::string& mnemonic);
  void Emit(std::string f0, int opcode, std::string f2, std::string f3);
  std::string PopOperand();
  void Fault(const std::string& reason);
  void ResolveJumps();
};

// Assembles numeric code whose jumps are resolved; the first 64 words are written.
AssembledScript AssembleNumericCode(const NumericCode& code);

}  // namespace compiler
