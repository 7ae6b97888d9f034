// The recursive-descent parser of the script language, with the semantic check of
// the names it collected.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/Compiler/LexicalAnalysis.h"
#include "ostrel/Compiler/SyntaxTree.h"

namespace compiler {

// Deepest nesting of expressions (parentheses and operator chains) and of
// conditionals. Chains and conditionals that deep could not fit into 64 instructions
// anyway; only redundant parentheses around one value are refused earlier than that.
inline constexpr int kMaxNesting = 64;

class SyntaxAnalysis {
 public:
  explicit SyntaxAnalysis(std::string_view text);
  virtual ~SyntaxAnalysis() = default;

  // Parses the whole text; syntax errors go to `errors` and parsing goes on to the end.
  std::unique_ptr<Script> Parse();

  // Checks the collected names: unknown variables, repeated labels, goto targets
  // that are no label. Adds one line to `errors` per finding.
  void CheckSemantics();

  std::vector<std::string> labels;         // label definitions, in order, repeats kept
  std::vector<std::string> gotoTargets;    // the token after every "goto"
  std::map<std::string, int> identifiers;  // name -> line of its first use
  std::vector<std::string> errors;
  LexicalAnalysis lexer;
  int token = STOP;

 private:
  void Advance();
  void Record();
  void Error(std::string_view detail);

  std::unique_ptr<Sentencia> ParseStatement();
  std::unique_ptr<Sentencia> ParseIf();
  std::unique_ptr<Sentencia> ParseGoto();
  std::unique_ptr<Sentencia> ParseOrder();
  std::unique_ptr<Sentencia> ParseTelegram();
  std::unique_ptr<Sentencia> ParseEspera();
  std::unique_ptr<Expresion> ParseExpression();
  std::unique_ptr<Expresion> ParseFactor();
  std::unique_ptr<Condicion> ParseCondition();
  std::string ParseConditionalOperator();
  std::unique_ptr<Expresion> ParseValue();
  std::unique_ptr<Ident> ParseIdent();
  // Counts one level of nesting; false (with an error line) past kMaxNesting.
  bool EnterNesting();

  int nesting_ = 0;
};

}  // namespace compiler
