// The numeric code between emission and assembly: one typed line per instruction,
// plus the "endif" markers and, until jumps are resolved, the jumps to a label.
// Typed lines keep a label named "endif" or "var1" from passing for anything else.
#pragma once

#include <string>
#include <vector>

namespace compiler {

struct NumericLine {
  enum class Kind { Instruction, EndIf, Jump };

  Kind kind = Kind::Instruction;
  // Instruction: four fields, the second one the opcode. Jump: field0 is the label.
  std::string field0;
  int opcode = 0;
  std::string field2;
  std::string field3;

  static NumericLine Make(std::string f0, int opcode, std::string f2, std::string f3);
  static NumericLine EndIf();
  static NumericLine JumpTo(std::string label);
  // The line as the compile log shows it: "f0:opcode:f2:f3", "endif" or the label.
  std::string Text() const;
  bool IsCompare() const { return kind == Kind::Instruction && opcode >= 60 && opcode <= 71; }
};

using NumericCode = std::vector<NumericLine>;

// The whole code as text, every line ended by a line feed.
std::string NumericCodeText(const NumericCode& code);

}  // namespace compiler
