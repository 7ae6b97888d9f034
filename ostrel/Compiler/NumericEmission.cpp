// Emission of the numeric code: one or two lines per instruction. Fields hold
// decimal numbers or names; the assembler turns the names into numbers.
#include <map>
#include <string_view>

#include "ostrel/Compiler/CodeGenerator.h"
#include "ostrel/Compiler/NumberText.h"

namespace compiler {
namespace {

const std::string kTemporary = "var11";

// The script's parameter travels as the twelfth variable.
std::string Param(std::string operand) { return operand == "param" ? "var12" : operand; }

std::string High(std::int64_t value) { return std::to_string(value >> 8); }
std::string Low(std::int64_t value) { return std::to_string(value & 255); }

// Opcode of the variable form of each operation; the constant form is one more.
int OperationOpcode(std::string_view mnemonic) {
  static const std::map<std::string_view, int> kOpcodes = {
      {"ADD", 46}, {"SUB", 50}, {"MULT", 54}, {"DIV", 58}, {"ET", 60},
      {"NET", 62}, {"LT", 64},  {"LET", 66},  {"GT", 68},  {"GET", 70}};
  const auto found = kOpcodes.find(mnemonic);
  return found == kOpcodes.end() ? -1 : found->second;
}

constexpr int kAdd = 46, kSub = 50, kMult = 54, kReversedSub = 52, kFirstCompare = 60;

// The compare that holds with its operands swapped: a < b is b > a.
int MirroredCompare(int opcode) {
  switch (opcode) {
    case 64:
      return 68;
    case 66:
      return 70;
    case 68:
      return 64;
    case 70:
      return 66;
    default:
      return opcode;
  }
}

}  // namespace

bool CodeGenerator::EmitInstruction() {
  if (pendingStack.empty()) {
    Fault("no instruction to emit");
    return false;
  }
  const info_instruccion instruction = pendingStack.top();
  pendingStack.pop();
  const std::string& mnemonic = instruction.mnemonic;
  bool leavesResult = false;
  if (mnemonic == "ENCIENDE" || mnemonic == "APAGA") {
    const std::string operand = Param(PopOperand());
    if (NumberValue(operand)) {
      Fault("switch order with a number");
    } else {
      Emit("0", mnemonic == "ENCIENDE" ? 36 : 38, "0", operand);
    }
  } else if (mnemonic == "ESPERA") {
    const std::string operand = Param(PopOperand());
    if (const auto time = NumberValue(operand)) {
      Emit("0", 45, High(*time), Low(*time));
    } else {
      Emit("0", 44, "0", operand);
    }
  } else if (mnemonic == "REGULA") {
    const std::string level = PopOperand();
    const std::string output = PopOperand();
    const auto value = NumberValue(level);
    if (!value || *value < 0 || *value > 255) {
      Fault("set order without a constant level");
    } else {
      Emit(output, 41, "0", std::to_string(*value));
    }
  } else if (mnemonic == "ENVIA_TELEGRAMA") {
    EmitTelegram();
  } else if (mnemonic == "ASIGNA") {
    const std::string value = Param(PopOperand());
    const std::string target = Param(PopOperand());
    if (const auto number = NumberValue(value)) {
      Emit(target, 31, High(*number), Low(*number));
    } else {
      Emit(target, 30, "0", value);
    }
  } else if (mnemonic == "GOTO") {
    codeText.push_back(NumericLine::JumpTo(PopOperand()));
  } else if (mnemonic == "ENDIF") {
    codeText.push_back(NumericLine::EndIf());
  } else if (mnemonic == "LABEL") {
    // The number of lines so far is the label's word index: every closed if adds a
    // line of two words and an "endif" line of none.
    labels[PopOperand()] = static_cast<int>(codeText.size());
  } else {
    EmitOperation(mnemonic);
    leavesResult = true;
  }
  if (PopOperand() != mnemonic) Fault("operands out of step at " + mnemonic);
  if (leavesResult) operandStack.push(kTemporary);
  return leavesResult;
}

// Arithmetic and compares work on the one temporary var11: the left operand is loaded
// into it unless an operand already is the nested result held there.
void CodeGenerator::EmitOperation(const std::string& mnemonic) {
  const std::string right = Param(PopOperand());
  const std::string left = Param(PopOperand());
  const int opcode = OperationOpcode(mnemonic);
  const bool leftNested = left == kTemporary;
  const bool rightNested = right == kTemporary;
  const auto leftNumber = NumberValue(left);
  if (opcode < 0 || (leftNested && rightNested)) {
    Fault("operation needs a second temporary: " + mnemonic);
    return;
  }
  if (!leftNested && !rightNested) {
    if (leftNumber) {
      Emit(kTemporary, 31, High(*leftNumber), Low(*leftNumber));
    } else {
      Emit(kTemporary, 30, "0", left);
    }
  }
  if (opcode >= kFirstCompare) {
    // With the nested result on the right, compare it the other way round.
    const std::string& operand = rightNested ? left : right;
    const int compare = rightNested ? MirroredCompare(opcode) : opcode;
    const bool constant = NumberValue(operand).has_value();
    Emit(kTemporary, constant ? compare + 1 : compare, "0", operand);
    return;
  }
  if (rightNested) {
    if (opcode == kAdd || opcode == kMult) {
      if (leftNumber) {
        Emit(kTemporary, opcode + 1, "0", left);
      } else {
        Emit(kTemporary, opcode, kTemporary, left);
      }
    } else if (opcode == kSub && !leftNumber) {
      Emit(kTemporary, kReversedSub, kTemporary, left);
    } else {
      Fault("operation needs a second temporary: " + mnemonic);
    }
    return;
  }
  if (NumberValue(right)) {
    Emit(kTemporary, opcode + 1, "0", right);
  } else {
    // A loaded constant already stands in var11; the field needs a variable.
    Emit(kTemporary, opcode, leftNested || leftNumber ? kTemporary : left, right);
  }
}

// Two lines: the group address with the read/write code, then the value with the
// size code of its datapoint type.
void CodeGenerator::EmitTelegram() {
  const std::string readWrite = PopOperand();
  const std::string value = Param(PopOperand());
  const std::string dpt = PopOperand();
  const auto address = GroupAddressWord(PopOperand());
  if (!address) {
    Fault("group address out of range");
    return;
  }
  const std::string rw = readWrite == "read" || readWrite == "leer" ? "0" : "2";
  const std::string size = dpt == "dpt1" ? "1" : dpt == "dpt5" ? "2" : "3";
  const auto number = NumberValue(value);
  if (!number) {
    Emit(rw, 42, High(*address), Low(*address));
    Emit(size, 42, "0", value);
    return;
  }
  std::int64_t encoded = *number;
  if (dpt == "dpt1") {
    encoded = *number != 0 ? 1 : 0;
  } else if (dpt == "dpt5") {
    encoded = *number & 255;
  } else if (dpt != "dpt7") {
    const auto dpt9 = Dpt9FromConstantText(value);
    if (!dpt9) {
      Fault("DPT 9 value out of range");
      return;
    }
    encoded = *dpt9;
  }
  Emit(rw, 43, High(*address), Low(*address));
  Emit(size, 43, High(encoded), Low(encoded));
}

}  // namespace compiler
