// Intermediate code of the syntax-tree nodes: a mnemonic line, then the operands'
// lines in field order. A missing child writes nothing.
#include "ostrel/Compiler/SyntaxTree.h"

#include <utility>

#include "ostrel/Compiler/NumberText.h"

namespace compiler {
namespace {

// Ends every item with a newline, the last one included, so the output is one item per line and
// further nodes can be appended directly.
void Item(std::string& code, std::string_view item) {
  code += item;
  code += '\n';
}

template <typename Node>
void Child(std::string& code, const Node& node) {
  // A null child is skipped, so a node missing an operand still writes its mnemonic but fewer
  // operand lines after it, and the lines that follow move up.
  if (node) node->GenCode(code);
}

std::string_view ArithmeticMnemonic(const std::string& op) {
  if (op == "+") return "ADD";
  if (op == "-") return "SUB";
  if (op == "*") return "MULT";
  // Anything other than +, - and * maps to DIV, so only the four arithmetic operators may reach
  // here.
  return "DIV";
}

std::string_view CompareMnemonic(const std::string& op) {
  if (op == "==") return "ET";
  if (op == "!=") return "NET";
  if (op == "<") return "LT";
  if (op == "<=") return "LET";
  if (op == ">") return "GT";
  // Likewise, any operator not matched above, which leaves >=, gives GET.
  return "GET";
}

}  // namespace

Ident::Ident(std::string name_, int line_) : name(std::move(name_)) { line = line_; }
void Ident::GenCode(std::string& code) const { Item(code, name); }

CteInt::CteInt(std::string text_, int line_) : text(std::move(text_)) {
  line = line_;
  value = static_cast<float>(WrappedDecimal(text));
}
void CteInt::GenCode(std::string& code) const { Item(code, FormatConstant(value)); }

CteReal::CteReal(std::string text_, int line_) : text(std::move(text_)) {
  line = line_;
  // When RealConstant gives no value, the node sets outOfRange and keeps the value 0, so GenCode
  // still writes a constant line.
  const auto real = RealConstant(text);
  outOfRange = !real;
  value = real.value_or(0.0f);
}
void CteReal::GenCode(std::string& code) const { Item(code, FormatConstant(value)); }

Aritmetica::Aritmetica(std::unique_ptr<Expresion> left_, std::string op_,
                       std::unique_ptr<Expresion> right_, int line_)
    : left(std::move(left_)), op(std::move(op_)), right(std::move(right_)) {
  line = line_;
}
// Prefix order: a + node whose right child is b * c writes ADD, a, MULT, b, c on five lines.
void Aritmetica::GenCode(std::string& code) const {
  Item(code, ArithmeticMnemonic(op));
  Child(code, left);
  Child(code, right);
}

Dpt::Dpt(std::string text_, int line_) : text(std::move(text_)) { line = line_; }
void Dpt::GenCode(std::string& code) const { Item(code, text); }

DirGrupo::DirGrupo(std::string text_, int line_) : text(std::move(text_)) { line = line_; }
void DirGrupo::GenCode(std::string& code) const { Item(code, text); }

void Enciende::GenCode(std::string& code) const {
  Item(code, "ENCIENDE");
  Child(code, operand);
}

void Apaga::GenCode(std::string& code) const {
  Item(code, "APAGA");
  Child(code, operand);
}

void Regula::GenCode(std::string& code) const {
  Item(code, "REGULA");
  Child(code, output);
  Child(code, value);
}

void Espera::GenCode(std::string& code) const {
  Item(code, "ESPERA");
  Child(code, operand);
}

void EnviaTelegrama::GenCode(std::string& code) const {
  Item(code, "ENVIA_TELEGRAMA");
  Child(code, groupAddress);
  Child(code, dpt);
  Child(code, value);
  Child(code, readWrite);
}

void Goto::GenCode(std::string& code) const {
  Item(code, "GOTO");
  Child(code, label);
}

// With the condition x < 3 and the body goto L, the lines are LT, x, the constant, GOTO, L, ENDIF.
// An empty body leaves the compare lines directly followed by ENDIF, which is written in every
// case and closes the body.
void If::GenCode(std::string& code) const {
  if (condition) {
    Item(code, CompareMnemonic(condition->op));
    Child(code, condition->left);
    Child(code, condition->right);
  }
  Child(code, statement);
  Item(code, "ENDIF");
}

void Label::GenCode(std::string& code) const {
  Item(code, "LABEL");
  Child(code, name);
}

void Asigna::GenCode(std::string& code) const {
  Item(code, "ASIGNA");
  Child(code, target);
  Child(code, value);
}

void Script::GenCode(std::string& code) const {
  // Appends to `code` without clearing it first.
  for (const auto& statement : statements) Child(code, statement);
}

}  // namespace compiler
