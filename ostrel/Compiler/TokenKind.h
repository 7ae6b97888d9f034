// Token kinds of the script lexer. The numbers double as the character classes the
// lexer gives single characters, and the compile log prints their names.
#pragma once

#include <string>

namespace compiler {

enum TokenKind : int {
  ENCIENDE = 1,
  APAGA = 2,
  REGULA = 3,
  ESPERA = 4,
  GOTO = 5,
  ENVIA_TELEGRAMA = 6,
  ASIGNA = 7,  // never produced: an assignment is IDENT followed by IGUAL
  IF = 8,
  ELSE = 9,
  IGUAL = 10,
  IGUALIGUAL = 11,
  DISTINTO = 12,
  MENOR = 13,
  MENORIGUAL = 14,
  MAYOR = 15,
  MAYORIGUAL = 16,
  SUMA = 17,
  RESTA = 18,
  MULTIPLICACION = 19,
  DIVISION = 20,
  NEGATIVO = 21,  // never produced: the language has no unary minus
  IDENT = 22,
  DIGIT = 23,
  CTE_INT = 24,
  CTE_REAL = 25,
  DIR_GRUPO = 26,
  DPT = 27,
  RW_OPTION = 28,
  SPACE = 29,
  LETTER = 30,
  PAREN_OPEN = 31,
  PAREN_CLOSE = 32,
  COMA = 33,
  DOT = 34,
  COLON = 35,
  SEMICOLON = 36,
  HASH = 37,
  STOP = 38,
  MALFORMED = 39,
  ERROR_PARSER = 40,
};

// The name the compile log prints for a token number; "UNKNOWN" for the numbers
// that are character classes only, and for anything out of range.
std::string TokenName(int token);

}  // namespace compiler
