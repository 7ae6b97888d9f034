// Script text to tokens, with the text and the line of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ostrel/Compiler/LexicalAnalysis.h"

namespace compiler {
namespace {

// One lexer result: its kind, its text and its line. The defaulted == compares all three, so a
// wrong line number fails a case just as a wrong kind does.
struct Token {
  int kind;
  std::string lexeme;
  int line;
  bool operator==(const Token&) const = default;
};

// Found by gtest through argument-dependent lookup, it prints a Token in failure messages. It
// shows both the name from TokenName and the numeric kind.
void PrintTo(const Token& token, std::ostream* out) {
  *out << "{" << TokenName(token.kind) << "(" << token.kind << "), \"" << token.lexeme << "\", "
       << token.line << "}";
}

// Every token up to and including the first STOP.
std::vector<Token> Tokens(const std::string& text) {
  // Only the text is given; the lexer is then pulled one token at a time.
  LexicalAnalysis lexer(text);
  std::vector<Token> tokens;
  // The guard bounds the loop, so a lexer that never returns STOP makes the comparison fail
  // instead of hanging the test.
  for (int guard = 0; guard < 1000; ++guard) {
    const int kind = lexer.NextToken();
    // `lexeme` and `tokenLine` are read right after each NextToken, because each call updates
    // these public members.
    tokens.push_back({kind, lexer.lexeme, lexer.tokenLine});
    if (kind == STOP) break;
  }
  return tokens;
}

struct LexerCase {
  std::string text;
  std::vector<Token> tokens;
};

// Keywords match in any case and their lexeme is lowercased. Spanish and English synonyms map to
// one kind. Only dpt1 and dpt9 are DPT; dpt2 is a plain IDENT. A "$" ends the text: "$ var1 = 1;"
// gives only STOP, and "var1$var2" stops after var1. Identifiers may start with "_" and may
// contain ".", as in "o1.5".
TEST(LexicalAnalysis, TurnsTextIntoTokensWithTheirLines) {
  // "5." is real, but ".5" is a MALFORMED "." followed by 5. Three slash-separated numbers form a
  // DIR_GRUPO. "10/2;" is a division, while "1/2" at the end of the text and "1/2/" are MALFORMED.
  // "===" splits as "==" then "=". A lone "!" or "#" is MALFORMED, while "%", a quote and a
  // non-ASCII byte each give ERROR_PARSER.
  const std::vector<LexerCase> cases = {
      {"", {{STOP, "", 1}}},
      {" \t\r\n  ", {{STOP, "", 2}}},
      {"$ var1 = 1;", {{STOP, "", 1}}},
      {"var1$var2", {{IDENT, "var1", 1}, {STOP, "", 1}}},
      {"Switch_ON Var1 IF",
       {{ENCIENDE, "switch_on", 1}, {IDENT, "var1", 1}, {IF, "if", 1}, {STOP, "", 1}}},
      {"enciende apaga switch_off regula set espera sleep goto else",
       {{ENCIENDE, "enciende", 1},
        {APAGA, "apaga", 1},
        {APAGA, "switch_off", 1},
        {REGULA, "regula", 1},
        {REGULA, "set", 1},
        {ESPERA, "espera", 1},
        {ESPERA, "sleep", 1},
        {GOTO, "goto", 1},
        {ELSE, "else", 1},
        {STOP, "", 1}}},
      {"envia_telegrama send_telegram dpt1 dpt2 dpt9 write escribir read leer",
       {{ENVIA_TELEGRAMA, "envia_telegrama", 1},
        {ENVIA_TELEGRAMA, "send_telegram", 1},
        {DPT, "dpt1", 1},
        {IDENT, "dpt2", 1},
        {DPT, "dpt9", 1},
        {RW_OPTION, "write", 1},
        {RW_OPTION, "escribir", 1},
        {RW_OPTION, "read", 1},
        {RW_OPTION, "leer", 1},
        {STOP, "", 1}}},
      {"o1.5 _x2", {{IDENT, "o1.5", 1}, {IDENT, "_x2", 1}, {STOP, "", 1}}},
      {"12 1.5 5. ",
       {{CTE_INT, "12", 1}, {CTE_REAL, "1.5", 1}, {CTE_REAL, "5.", 1}, {STOP, "", 1}}},
      {".5", {{MALFORMED, ".", 1}, {CTE_INT, "5", 1}, {STOP, "", 1}}},
      {"1.2.3", {{CTE_REAL, "1.2", 1}, {MALFORMED, ".", 1}, {CTE_INT, "3", 1}, {STOP, "", 1}}},
      {"1/2/3", {{DIR_GRUPO, "1/2/3", 1}, {STOP, "", 1}}},
      {"10/2;",
       {{CTE_INT, "10", 1},
        {DIVISION, "/", 1},
        {CTE_INT, "2", 1},
        {SEMICOLON, ";", 1},
        {STOP, "", 1}}},
      {"8/4/2;", {{DIR_GRUPO, "8/4/2", 1}, {SEMICOLON, ";", 1}, {STOP, "", 1}}},
      {"1/2/;", {{MALFORMED, "1/2/", 1}, {SEMICOLON, ";", 1}, {STOP, "", 1}}},
      {"x = 1/2", {{IDENT, "x", 1}, {IGUAL, "=", 1}, {MALFORMED, "1/2", 1}, {STOP, "", 1}}},
      {"1//2",
       {{CTE_INT, "1", 1},
        {DIVISION, "/", 1},
        {DIVISION, "/", 1},
        {CTE_INT, "2", 1},
        {STOP, "", 1}}},
      {"7", {{CTE_INT, "7", 1}, {STOP, "", 1}}},
      {"!a", {{MALFORMED, "!", 1}, {IDENT, "a", 1}, {STOP, "", 1}}},
      {"!= == ===",
       {{DISTINTO, "!=", 1},
        {IGUALIGUAL, "==", 1},
        {IGUALIGUAL, "==", 1},
        {IGUAL, "=", 1},
        {STOP, "", 1}}},
      {"<> <= >= + - * ( ) , : ;",
       {{MENOR, "<", 1},
        {MAYOR, ">", 1},
        {MENORIGUAL, "<=", 1},
        {MAYORIGUAL, ">=", 1},
        {SUMA, "+", 1},
        {RESTA, "-", 1},
        {MULTIPLICACION, "*", 1},
        {PAREN_OPEN, "(", 1},
        {PAREN_CLOSE, ")", 1},
        {COMA, ",", 1},
        {COLON, ":", 1},
        {SEMICOLON, ";", 1},
        {STOP, "", 1}}},
      {"#x", {{MALFORMED, "#", 1}, {IDENT, "x", 1}, {STOP, "", 1}}},
      {"%\"\xe9",
       {{ERROR_PARSER, "%", 1}, {ERROR_PARSER, "\"", 1}, {ERROR_PARSER, "\xe9", 1}, {STOP, "", 1}}},
      // A line break counts once, whichever form it takes.
      {"a\r\nb\r\n\r\nc", {{IDENT, "a", 1}, {IDENT, "b", 2}, {IDENT, "c", 4}, {STOP, "", 4}}},
      {"a\nb\rc\n\rd",
       {{IDENT, "a", 1}, {IDENT, "b", 2}, {IDENT, "c", 3}, {IDENT, "d", 5}, {STOP, "", 5}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tokens(c.text), c.tokens) << "text: " << c.text;
  }
}

// Calling past the end is allowed: NextToken keeps returning STOP with an empty lexeme.
TEST(LexicalAnalysis, StaysAtStopOnceTheTextIsUsedUp) {
  LexicalAnalysis lexer("var1");
  EXPECT_EQ(lexer.NextToken(), IDENT);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lexer.NextToken(), STOP);
    EXPECT_EQ(lexer.lexeme, "");
  }
}

TEST(LexicalAnalysis, SetSourceStartsOverAtLineOne) {
  LexicalAnalysis lexer("a\nb\nc");
  // Drains the first text, leaving the line counter at 3.
  while (lexer.NextToken() != STOP) {
  }
  lexer.SetSource("\nx");
  EXPECT_EQ(lexer.NextToken(), IDENT);
  EXPECT_EQ(lexer.tokenLine, 2);
}

// The checked positions put var1 first, var10 at 9, param at 10, o1 at 11 and o16 last. With 27
// entries in all, that leaves ten variables, param and sixteen outputs.
TEST(LexicalAnalysis, KnowsTheVariablesParamAndOutputsInOrder) {
  const LexicalAnalysis lexer("");
  ASSERT_EQ(lexer.knownNames.size(), 27u);
  EXPECT_EQ(lexer.knownNames.front(), "var1");
  EXPECT_EQ(lexer.knownNames[9], "var10");
  EXPECT_EQ(lexer.knownNames[10], "param");
  EXPECT_EQ(lexer.knownNames[11], "o1");
  EXPECT_EQ(lexer.knownNames.back(), "o16");
}

// Codes 1 to 40 are named, but with gaps. The unassigned codes 0, 23, 28, 34, 37 and 39, and the
// out-of-range -1 and 41, all give "UNKNOWN".
TEST(TokenName, NamesTokensAndCallsClassesUnknown) {
  const std::vector<std::pair<int, std::string>> cases = {{1, "ENCIENDE"},
                                                          {2, "APAGA"},
                                                          {3, "REGULA"},
                                                          {4, "ESPERA"},
                                                          {5, "GOTO"},
                                                          {6, "ENVIA_TELEGRAMA"},
                                                          {7, "ASIGNA"},
                                                          {8, "IF"},
                                                          {9, "ELSE"},
                                                          {10, "IGUAL"},
                                                          {11, "IGUALIGUAL"},
                                                          {12, "DISTINTO"},
                                                          {13, "MENOR"},
                                                          {14, "MENORIGUAL"},
                                                          {15, "MAYOR"},
                                                          {16, "MAYORIGUAL"},
                                                          {17, "SUMA"},
                                                          {18, "RESTA"},
                                                          {19, "MULTIPLICACION"},
                                                          {20, "DIVISION"},
                                                          {21, "NEGATIVO"},
                                                          {22, "IDENT"},
                                                          {24, "CTE_INT"},
                                                          {25, "CTE_REAL"},
                                                          {26, "DIR_GRUPO"},
                                                          {27, "DPT"},
                                                          {29, "SPACE"},
                                                          {30, "LETTER"},
                                                          {31, "PAREN_OPEN"},
                                                          {32, "PAREN_CLOSE"},
                                                          {33, "COMA"},
                                                          {35, "COLON"},
                                                          {36, "SEMICOLON"},
                                                          {38, "STOP"},
                                                          {40, "ERROR_PARSER"},
                                                          {0, "UNKNOWN"},
                                                          {23, "UNKNOWN"},
                                                          {28, "UNKNOWN"},
                                                          {34, "UNKNOWN"},
                                                          {37, "UNKNOWN"},
                                                          {39, "UNKNOWN"},
                                                          {-1, "UNKNOWN"},
                                                          {41, "UNKNOWN"}};
  // Each failure streams the code, so the broken case is identifiable.
  for (const auto& [token, name] : cases) EXPECT_EQ(TokenName(token), name) << token;
}

}  // namespace
}  // namespace compiler
