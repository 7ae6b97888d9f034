// Translation of the intermediate code: two stacks pair each mnemonic with its
// operand lines; an instruction is emitted as soon as its last operand is read, so
// nested arithmetic completes innermost first.
#include "ostrel/Compiler/CodeGenerator.h"

#include <string_view>
#include <utility>

namespace compiler {
namespace {

// Operand count of every mnemonic; any other line is an operand.
int OperandCount(std::string_view line) {
  static const std::map<std::string_view, int> kMnemonics = {
      {"ENCIENDE", 1}, {"APAGA", 1},  {"REGULA", 2}, {"ENVIA_TELEGRAMA", 4},
      {"ESPERA", 1},   {"ASIGNA", 2}, {"LABEL", 1},  {"GOTO", 1},
      {"ENDIF", 0},    {"ADD", 2},    {"SUB", 2},    {"MULT", 2},
      {"DIV", 2},      {"ET", 2},     {"NET", 2},    {"LT", 2},
      {"LET", 2},      {"GT", 2},     {"GET", 2}};
  const auto found = kMnemonics.find(line);
  return found == kMnemonics.end() ? -1 : found->second;
}

std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

CodeGenerator::CodeGenerator(const std::string& intermediateCode)
    : irLines(NonEmptyLines(intermediateCode)) {}

void CodeGenerator::Fault(const std::string& reason) {
  if (fault.empty()) fault = reason;
}

std::string CodeGenerator::PopOperand() {
  if (operandStack.empty()) {
    Fault("operand stack empty");
    return {};
  }
  std::string top = std::move(operandStack.top());
  operandStack.pop();
  return top;
}

void CodeGenerator::Emit(std::string f0, int opcode, std::string f2, std::string f3) {
  codeText.push_back(NumericLine::Make(std::move(f0), opcode, std::move(f2), std::move(f3)));
}

void CodeGenerator::Translate() {
  for (const auto& line : irLines) {
    operandStack.push(line);
    const int count = OperandCount(line);
    if (count >= 0) {
      pendingStack.push(info_instruccion{0, count, line});
      if (count > 0) continue;
    } else if (pendingStack.empty()) {
      Fault("operand without instruction: " + line);
      continue;
    } else if (++pendingStack.top().operandsSeen < pendingStack.top().operandCount) {
      continue;
    }
    // The top instruction is complete; a result it leaves in var11 counts as an
    // operand of the instruction below, which may complete in turn.
    while (EmitInstruction() && !pendingStack.empty() &&
           ++pendingStack.top().operandsSeen == pendingStack.top().operandCount) {
    }
  }
  if (!pendingStack.empty()) Fault("incomplete instruction " + pendingStack.top().mnemonic);
  ResolveJumps();
}

void CodeGenerator::ResolveJumps() {
  for (auto& line : codeText) {
    if (line.kind != NumericLine::Kind::Jump) continue;
    const auto target = labels.find(line.field0);
    if (target == labels.end()) {
      Fault("jump to unknown label " + line.field0);
      continue;
    }
    const int value = target->second;
    line = NumericLine::Make("0", 35, std::to_string(value >> 8), std::to_string(value & 255));
  }
}

AssembledScript CodeGenerator::Assemble() const {
  AssembledScript result = AssembleNumericCode(codeText);
  if (!fault.empty()) result.fault = fault;
  return result;
}

}  // namespace compiler
