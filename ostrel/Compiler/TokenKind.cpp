// Names of the token kinds as the compile log prints them.
#include "ostrel/Compiler/TokenKind.h"

#include <array>
#include <string_view>

namespace compiler {

// Looks a token number up by its position in kNames, so the entries must stay in TokenKind's
// numeric order. Entry 0 is empty because the kinds start at 1, and the empty entries at the
// numbers of DIGIT, RW_OPTION, DOT, HASH and MALFORMED make those print as "UNKNOWN". A new kind
// numbered 41 or above needs the array size raised and its name added, or the range check sends it
// to "UNKNOWN".
std::string TokenName(int token) {
  // Indexed by token number; an empty entry prints as "UNKNOWN".
  static constexpr std::array<std::string_view, 41> kNames = {"",
                                                              "ENCIENDE",
                                                              "APAGA",
                                                              "REGULA",
                                                              "ESPERA",
                                                              "GOTO",
                                                              "ENVIA_TELEGRAMA",
                                                              "ASIGNA",
                                                              "IF",
                                                              "ELSE",
                                                              "IGUAL",
                                                              "IGUALIGUAL",
                                                              "DISTINTO",
                                                              "MENOR",
                                                              "MENORIGUAL",
                                                              "MAYOR",
                                                              "MAYORIGUAL",
                                                              "SUMA",
                                                              "RESTA",
                                                              "MULTIPLICACION",
                                                              "DIVISION",
                                                              "NEGATIVO",
                                                              "IDENT",
                                                              "",
                                                              "CTE_INT",
                                                              "CTE_REAL",
                                                              "DIR_GRUPO",
                                                              "DPT",
                                                              "",
                                                              "SPACE",
                                                              "LETTER",
                                                              "PAREN_OPEN",
                                                              "PAREN_CLOSE",
                                                              "COMA",
                                                              "",
                                                              "COLON",
                                                              "SEMICOLON",
                                                              "",
                                                              "STOP",
                                                              "",
                                                              "ERROR_PARSER"};
  // The negative test runs first and the size test second, so short-circuiting keeps the empty
  // test from indexing outside the array. For example, TokenName(38) passes all three tests and
  // gives "STOP", TokenName(23) lands on an empty entry and gives "UNKNOWN", and TokenName(-1) and
  // TokenName(41) stop at the range tests.
  if (token < 0 || token >= static_cast<int>(kNames.size()) || kNames[token].empty()) {
    return "UNKNOWN";
  }
  // The table holds views of static literals, and the copy gives the caller a string it owns.
  return std::string(kNames[token]);
}

}  // namespace compiler
