// The semantic check: the names the parser collected, then the operands of every
// statement. All findings stop the compile.
#include "ostrel/Compiler/SemanticCheck.h"

#include <algorithm>

#include "ostrel/Compiler/CompileErrors.h"
#include "ostrel/Compiler/NumberText.h"
#include "ostrel/Compiler/SyntaxAnalysis.h"

namespace compiler {

// Three passes over what the parser recorded: identifiers that are neither a label nor a known
// name, labels defined more than once, and goto targets naming no label; only the first pass can
// give a line, since identifiers keep the line of their first use.
void SyntaxAnalysis::CheckSemantics() {
  const auto contains = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  for (const auto& [name, line] : identifiers) {
    if (!contains(labels, name) && !contains(lexer.knownNames, name)) {
      errors.push_back(ErrorLine(line, UnrecognizedVariable(name)));
    }
  }
  // Compares every pair, so a label defined three times yields three errors, one for each of the
  // pairs (0,1), (0,2) and (1,2).
  for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      if (labels[i] == labels[j]) errors.push_back(RepeatedLabel(labels[i]));
    }
  }
  for (const auto& target : gotoTargets) {
    if (!contains(labels, target)) errors.push_back(MissingLabel(target));
  }
}

namespace {

// The four words a telegram's read/write field accepts; emission reads "read" and "leer" as code 0
// and any other word as 2.
bool IsReadWriteWord(const std::string& name) {
  return name == "read" || name == "leer" || name == "write" || name == "escribir";
}

// An arithmetic node is what leaves its result in the single temporary, var11.
bool IsNested(const Expresion* expression) {
  return dynamic_cast<const Aritmetica*>(expression) != nullptr;
}

bool IsConstant(const Expresion* expression) {
  return dynamic_cast<const CteInt*>(expression) || dynamic_cast<const CteReal*>(expression);
}

class OperandChecker {
 public:
  OperandChecker(const std::vector<std::string>& labels, std::vector<std::string>& errors)
      : labels_(labels), errors_(errors) {}

  // Dispatches on the dynamic type; labels and gotos carry no operands to check, and a null
  // pointer matches no branch.
  void Statement(const Sentencia* statement) {
    if (const auto* node = dynamic_cast<const Asigna*>(statement)) {
      if (node->target) Variable(*node->target);
      Expression(node->value.get());
    } else if (const auto* on = dynamic_cast<const Enciende*>(statement)) {
      Switched(on->operand.get());
    } else if (const auto* off = dynamic_cast<const Apaga*>(statement)) {
      Switched(off->operand.get());
    } else if (const auto* set = dynamic_cast<const Regula*>(statement)) {
      SetOrder(*set);
    } else if (const auto* wait = dynamic_cast<const Espera*>(statement)) {
      Expression(wait->operand.get());
    } else if (const auto* telegram = dynamic_cast<const EnviaTelegrama*>(statement)) {
      Telegram(*telegram);
    } else if (const auto* conditional = dynamic_cast<const If*>(statement)) {
      Condition(conditional->condition.get());
      // An if holds one statement, which is checked like a top-level one.
      Statement(conditional->statement.get());
    }
  }

 private:
  void Add(int line, const std::string& detail) { errors_.push_back(ErrorLine(line, detail)); }

  // A name in a variable's place: outputs and labels are no variables. Unknown names
  // have been reported already, except the read/write words that a wait accepts.
  void Variable(const Ident& ident) {
    if (IsReadWriteWord(ident.name)) {
      Add(ident.line, UnrecognizedVariable(ident.name));
    } else if (IsOutputName(ident.name)) {
      Add(ident.line, OutputAsVariable(ident.name));
    } else if (!IsVariableName(ident.name) &&
               std::find(labels_.begin(), labels_.end(), ident.name) != labels_.end()) {
      Add(ident.line, LabelAsVariable(ident.name));
    }
  }

  // Integer constants need no check here; a real is flagged only when the node itself marked its
  // text out of range.
  void Expression(const Expresion* expression) {
    if (const auto* ident = dynamic_cast<const Ident*>(expression)) {
      Variable(*ident);
    } else if (const auto* real = dynamic_cast<const CteReal*>(expression)) {
      if (real->outOfRange) Add(real->line, ValueOutOfRange(real->text));
    } else if (const auto* arithmetic = dynamic_cast<const Aritmetica*>(expression)) {
      Expression(arithmetic->left.get());
      Expression(arithmetic->right.get());
      // Checked after both sides, so errors inside the operands come first.
      if (NeedsSecondTemporary(*arithmetic)) Add(arithmetic->line, ExpressionTooComplex());
    }
  }

  // The one temporary holds a nested result; an operation whose right side is nested
  // works only where the operator commutes or has a reversed form.
  static bool NeedsSecondTemporary(const Aritmetica& node) {
    const Expresion* left = node.left.get();
    if (!IsNested(node.right.get())) return false;
    if (IsNested(left) || node.op == "/") return true;
    return node.op == "-" && IsConstant(left);
  }

  void Condition(const Condicion* condition) {
    if (!condition) return;
    Expression(condition->left.get());
    Expression(condition->right.get());
    // A compare with one nested side can be mirrored, a < b becoming b > a, but with both sides
    // nested it cannot.
    if (IsNested(condition->left.get()) && IsNested(condition->right.get())) {
      Add(condition->line, ExpressionTooComplex());
    }
  }

  // Outputs pass; a constant is refused, and any other name is checked as a variable, which lets
  // "var1" through but flags labels and read/write words.
  void Switched(const Expresion* operand) {
    if (IsConstant(operand)) {
      Add(operand->line, ExpectedOutput());
    } else if (const auto* ident = dynamic_cast<const Ident*>(operand)) {
      if (!IsOutputName(ident->name)) Variable(*ident);
    }
  }

  void SetOrder(const Regula& node) {
    const auto* output = dynamic_cast<const Ident*>(node.output.get());
    // A missing output, from a syntax error, is not reported again; anything but a name of an
    // output is.
    if (node.output && (!output || !IsOutputName(output->name))) {
      Add(node.output->line, ExpectedOutput());
    }
    const Expresion* level = node.value.get();
    if (!level) return;
    if (!IsConstant(level)) {
      Add(level->line, ExpectedDigit());
      return;
    }
    // Judged by the digits as typed: a long constant must not wrap into range.
    const std::string text = ConstantText(*level);
    // Only the whole part counts: "0300.5" leaves "0300", three significant digits and a value of
    // 300 > 255, so it fails; "4294967296" fails on its ten digits although it would wrap to 0;
    // "0.9" has no nonzero digit and passes.
    const std::string whole = text.substr(0, text.find('.'));
    const auto digits = whole.find_first_not_of('0');
    if (digits != std::string::npos && (whole.size() - digits > 3 || WrappedDecimal(whole) > 255)) {
      Add(level->line, ValueOutOfRange(text));
    }
  }

  void Telegram(const EnviaTelegrama& node) {
    // A group address is out of range when it is not three numbers or a part exceeds 31, 7 or 255.
    if (node.groupAddress && !GroupAddressWord(node.groupAddress->text)) {
      Add(node.groupAddress->line, ValueOutOfRange(node.groupAddress->text));
    }
    const Expresion* value = node.value.get();
    Expression(value);
    // Judged by the digits as typed, as the set order is: a long constant must not
    // wrap into range.
    if (IsConstant(value) && node.dpt && node.dpt->text == "dpt9" &&
        (WrapsAt32Bits(ConstantText(*value)) ||
         !Dpt9FromConstantText(FormatConstant(value->value)))) {
      Add(value->line, ValueOutOfRange(ConstantText(*value)));
    }
  }

  // Callers pass only nodes that IsConstant accepted, and the static cast relies on that: anything
  // that is not an integer constant is a real constant.
  static std::string ConstantText(const Expresion& constant) {
    if (const auto* integer = dynamic_cast<const CteInt*>(&constant)) return integer->text;
    return static_cast<const CteReal&>(constant).text;
  }

  const std::vector<std::string>& labels_;
  std::vector<std::string>& errors_;
};

}  // namespace

void CheckOperands(const Script& script, const std::vector<std::string>& labels,
                   std::vector<std::string>& errors) {
  OperandChecker checker(labels, errors);
  // Statements are checked in script order, so the errors come out in the order of the text.
  for (const auto& statement : script.statements) checker.Statement(statement.get());
}

}  // namespace compiler
