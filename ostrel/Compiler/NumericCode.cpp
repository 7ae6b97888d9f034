// Text form of the numeric code, for the compile log.
#include "ostrel/Compiler/NumericCode.h"

#include <utility>

namespace compiler {

NumericLine NumericLine::Make(std::string f0, int opcode, std::string f2, std::string f3) {
  return NumericLine{Kind::Instruction, std::move(f0), opcode, std::move(f2), std::move(f3)};
}

NumericLine NumericLine::EndIf() { return NumericLine{Kind::EndIf, "", 0, "", ""}; }

NumericLine NumericLine::JumpTo(std::string label) {
  return NumericLine{Kind::Jump, std::move(label), 0, "", ""};
}

// An instruction joins its four fields with colons, Make("var11", 31, "0", "10") giving
// "var11:31:0:10"; an EndIf ignores its fields and a Jump shows only its label.
std::string NumericLine::Text() const {
  switch (kind) {
    case Kind::EndIf:
      return "endif";
    case Kind::Jump:
      return field0;
    case Kind::Instruction:
      break;
  }
  return field0 + ":" + std::to_string(opcode) + ":" + field2 + ":" + field3;
}

// Every line, including the last, is followed by a line feed, so an empty code gives an empty
// text.
std::string NumericCodeText(const NumericCode& code) {
  std::string text;
  for (const auto& line : code) {
    text += line.Text();
    text += '\n';
  }
  return text;
}

}  // namespace compiler
