// The parser. A syntax error never stops it: the routine that finds one adds a line,
// consumes nothing more and returns no node, and the statement loop steps on one
// token, so that every fault of a script is listed in one compile.
#include "ostrel/Compiler/SyntaxAnalysis.h"

#include <utility>

#include "ostrel/Compiler/CompileErrors.h"

namespace compiler {
namespace {

// Leaves a nesting level when the parse routine that entered it returns.
class NestingLevel {
 public:
  // Every return path of the routine that holds it, error returns included, undoes the increment.
  explicit NestingLevel(int& depth) : depth_(depth) { ++depth_; }
  ~NestingLevel() { --depth_; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  int& depth_;
};

// Creates a default node and sets its line; every node type built here must be
// default-constructible and have a line member.
template <typename Node>
std::unique_ptr<Node> At(int line) {
  auto node = std::make_unique<Node>();
  node->line = line;
  return node;
}

}  // namespace

// Reads the first token here, so that a token is current before Parse or any other routine looks
// at it.
SyntaxAnalysis::SyntaxAnalysis(std::string_view text) : lexer("") {
  lexer.SetSource(text);
  token = lexer.NextToken();
}

void SyntaxAnalysis::Advance() { token = lexer.NextToken(); }

// try_emplace keeps only the line of a name's first use; later uses do not change it.
void SyntaxAnalysis::Record() { identifiers.try_emplace(lexer.lexeme, lexer.tokenLine); }

void SyntaxAnalysis::Error(std::string_view detail) {
  // The line is that of the current token, where the parser stood when it failed.
  errors.push_back(ErrorLine(lexer.tokenLine, detail));
}

bool SyntaxAnalysis::EnterNesting() {
  // Checked before the NestingLevel is made, so a refused level leaves the depth unchanged; each
  // nested if and each operator of a chain, which recurses to the right, adds one level.
  if (nesting_ < kMaxNesting) return true;
  Error(NestingTooDeep());
  return false;
}

std::unique_ptr<Script> SyntaxAnalysis::Parse() {
  auto script = std::make_unique<Script>();
  // Each pass advances at least one token, and a lexer call that does not return STOP consumes a
  // character, so the loop ends; statements that failed are kept as null pointers.
  while (token != STOP) {
    script->statements.push_back(ParseStatement());
    // Steps over the statement's ";" or ":", or over the token that stopped it.
    Advance();
  }
  return script;
}

std::unique_ptr<Sentencia> SyntaxAnalysis::ParseStatement() {
  std::unique_ptr<Sentencia> node;
  switch (token) {
    // A name at the start of a statement is either an assignment target, "x = ...;", or a label,
    // "x:".
    case IDENT: {
      Record();
      std::string name = lexer.lexeme;
      const int line = lexer.tokenLine;
      Advance();
      if (token == IGUAL) {
        auto assignment = At<Asigna>(line);
        Advance();
        assignment->target = std::make_unique<Ident>(std::move(name), line);
        assignment->value = ParseExpression();
        if (token != SEMICOLON) Error(ExpectedSemicolon());
        return assignment;
      }
      if (token != COLON) Error(Expected(":"));
      // The name is recorded as a label even when the colon is missing.
      labels.push_back(name);
      auto label = At<Label>(line);
      label->name = std::make_unique<Ident>(std::move(name), line);
      return label;
    }
    case IF:
      node = ParseIf();
      // ParseIf leaves the inner statement's ";" current, so in "if (a<b) if (c<d) x = 1;" one
      // semicolon ends both conditionals and each level checks the same token.
      if (token != SEMICOLON) errors.push_back(ErrorNearLine(lexer.tokenLine, ExpectedSemicolon()));
      return node;
    case GOTO:
      node = ParseGoto();
      break;
    default:
      node = ParseOrder();
      break;
  }
  // On an error the token is not consumed; the Advance in Parse steps over it.
  if (token != SEMICOLON) Error(ExpectedSemicolon());
  return node;
}

std::unique_ptr<Sentencia> SyntaxAnalysis::ParseIf() {
  if (!EnterNesting()) return nullptr;
  NestingLevel level(nesting_);
  auto node = At<If>(lexer.tokenLine);
  Advance();
  if (token != PAREN_OPEN) {
    Error(Expected("("));
    return nullptr;
  }
  Advance();
  node->condition = ParseCondition();
  if (token != PAREN_CLOSE) {
    Error(Expected(")"));
    return nullptr;
  }
  Advance();
  // The inner statement's ";" is left current: it ends the enclosing conditionals too.
  node->statement = ParseStatement();
  return node;
}

std::unique_ptr<Sentencia> SyntaxAnalysis::ParseGoto() {
  auto node = At<Goto>(lexer.tokenLine);
  Advance();
  // The target is recorded from whatever token is current, before ParseIdent checks that it is a
  // name.
  gotoTargets.push_back(lexer.lexeme);
  node->label = ParseIdent();
  return node;
}

// Any other token falls to ParseEspera, which returns null without consuming: a lone ";" becomes
// an empty statement without error, and anything else gets only the missing-";" error.
std::unique_ptr<Sentencia> SyntaxAnalysis::ParseOrder() {
  const int line = lexer.tokenLine;
  switch (token) {
    case ENCIENDE: {
      auto node = At<Enciende>(line);
      Advance();
      node->operand = ParseValue();
      return node;
    }
    case APAGA: {
      auto node = At<Apaga>(line);
      Advance();
      node->operand = ParseValue();
      return node;
    }
    case REGULA: {
      auto node = At<Regula>(line);
      Advance();
      node->output = ParseValue();
      // The output and the level follow each other with no separator between them.
      node->value = ParseValue();
      return node;
    }
    case ENVIA_TELEGRAMA:
      return ParseTelegram();
    default:
      return ParseEspera();
  }
}

// envia_telegrama ( group address , dpt , value , read/write ): each missing piece
// ends the order with its own message and no node.
std::unique_ptr<Sentencia> SyntaxAnalysis::ParseTelegram() {
  auto node = At<EnviaTelegrama>(lexer.tokenLine);
  Advance();
  // Checks the current token without consuming it; each caller advances itself.
  auto expect = [this](int kind, std::string_view what) {
    if (token == kind) return true;
    Error(Expected(what));
    return false;
  };
  if (!expect(PAREN_OPEN, "(")) return nullptr;
  Advance();
  if (!expect(DIR_GRUPO, "GROUP ADDRESS")) return nullptr;
  node->groupAddress = std::make_unique<DirGrupo>(lexer.lexeme, lexer.tokenLine);
  Advance();
  if (!expect(COMA, ",")) return nullptr;
  Advance();
  if (!expect(DPT, "DPT")) return nullptr;
  node->dpt = std::make_unique<Dpt>(lexer.lexeme, lexer.tokenLine);
  Advance();
  if (!expect(COMA, ",")) return nullptr;
  Advance();
  // ParseValue consumes the value's token, so the next check sees the token after it.
  node->value = ParseValue();
  if (!expect(COMA, ",")) return nullptr;
  Advance();
  if (!expect(RW_OPTION, "r/w option")) return nullptr;
  // The check above guarantees a read/write word here, which ParseIdent accepts and consumes
  // without recording it as an identifier.
  node->readWrite = ParseIdent();
  if (!expect(PAREN_CLOSE, ")")) return nullptr;
  Advance();
  return node;
}

std::unique_ptr<Sentencia> SyntaxAnalysis::ParseEspera() {
  if (token != ESPERA) return nullptr;
  auto node = At<Espera>(lexer.tokenLine);
  Advance();
  // A wait takes an integer constant or a name, read/write words included; a real constant fails
  // in ParseIdent.
  if (token == CTE_INT) {
    node->operand = std::make_unique<CteInt>(lexer.lexeme, lexer.tokenLine);
    Advance();
  } else {
    node->operand = ParseIdent();
  }
  return node;
}

// All four operators bind alike and group from the right: a - b - c is a - (b - c).
std::unique_ptr<Expresion> SyntaxAnalysis::ParseExpression() {
  if (!EnterNesting()) return nullptr;
  NestingLevel level(nesting_);
  // A failed factor gives null, but the operator check still runs on the current token.
  auto left = ParseFactor();
  std::string op;
  switch (token) {
    case SUMA:
      op = "+";
      break;
    case RESTA:
      op = "-";
      break;
    case MULTIPLICACION:
      op = "*";
      break;
    case DIVISION:
      op = "/";
      break;
    default:
      return left;
  }
  const int line = lexer.tokenLine;
  Advance();
  // The recursion groups to the right: "10 - 4 - 3" is 10 - (4 - 3), which is 9.
  auto right = ParseExpression();
  return std::make_unique<Aritmetica>(std::move(left), std::move(op), std::move(right), line);
}

std::unique_ptr<Expresion> SyntaxAnalysis::ParseFactor() {
  const int line = lexer.tokenLine;
  switch (token) {
    case CTE_INT: {
      auto node = std::make_unique<CteInt>(lexer.lexeme, line);
      Advance();
      return node;
    }
    case CTE_REAL: {
      auto node = std::make_unique<CteReal>(lexer.lexeme, line);
      Advance();
      return node;
    }
    case PAREN_OPEN: {
      Advance();
      auto inner = ParseExpression();
      if (token != PAREN_CLOSE) {
        Error(Expected(")"));
        return nullptr;
      }
      Advance();
      // Parentheses yield the inner node itself, so "(a+b)" is an arithmetic node and counts as
      // nested in the semantic check.
      return inner;
    }
    case IDENT: {
      Record();
      auto node = std::make_unique<Ident>(lexer.lexeme, line);
      Advance();
      return node;
    }
    default:
      Error(ExpectedIdentBefore(lexer.lexeme));
      return nullptr;
  }
}

std::unique_ptr<Condicion> SyntaxAnalysis::ParseCondition() {
  auto condition = std::make_unique<Condicion>();
  condition->left = ParseExpression();
  // The condition's line is that of the operator token, read after the left expression.
  condition->line = lexer.tokenLine;
  condition->op = ParseConditionalOperator();
  condition->right = ParseExpression();
  return condition;
}

std::string SyntaxAnalysis::ParseConditionalOperator() {
  std::string op;
  switch (token) {
    case IGUALIGUAL:
      op = "==";
      break;
    case DISTINTO:
      op = "!=";
      break;
    case MENOR:
      op = "<";
      break;
    case MENORIGUAL:
      op = "<=";
      break;
    case MAYOR:
      op = ">";
      break;
    case MAYORIGUAL:
      op = ">=";
      break;
    default:
      Error(ExpectedConditionalOperatorBefore(lexer.lexeme));
      // Without an operator nothing is consumed, so the right side is parsed from the same token.
      return op;
  }
  Advance();
  return op;
}

// Reads a single token, with no operators or parentheses, so "enciende (o1)" is a syntax error.
std::unique_ptr<Expresion> SyntaxAnalysis::ParseValue() {
  const int line = lexer.tokenLine;
  std::unique_ptr<Expresion> node;
  switch (token) {
    case CTE_INT:
      node = std::make_unique<CteInt>(lexer.lexeme, line);
      break;
    case CTE_REAL:
      node = std::make_unique<CteReal>(lexer.lexeme, line);
      break;
    case IDENT:
      Record();
      node = std::make_unique<Ident>(lexer.lexeme, line);
      break;
    default:
      Error(ExpectedDigitAfterExpression());
      return nullptr;
  }
  Advance();
  return node;
}

std::unique_ptr<Ident> SyntaxAnalysis::ParseIdent() {
  if (token != IDENT && token != RW_OPTION) {
    Error(ExpectedIdentAfterExpression());
    return nullptr;
  }
  // A read/write word is never recorded, so CheckSemantics does not report it as unknown; the
  // operand check flags it wherever a variable is expected.
  if (token == IDENT) Record();
  auto node = std::make_unique<Ident>(lexer.lexeme, lexer.tokenLine);
  Advance();
  return node;
}

}  // namespace compiler
