// The script lexer. Case never matters in a script, so every character is lower-cased
// as it is read; a "$" or the end of the text ends the script.
#include "ostrel/Compiler/LexicalAnalysis.h"

#include <algorithm>
#include <array>
#include <utility>

namespace compiler {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Both letter cases and the underscore count as letters; ReadChar has already lowered upper case
// before it calls this.
int ClassOf(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') return LETTER;
  if (IsDigit(c)) return DIGIT;
  switch (c) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
      return SPACE;
    case '$':
      return STOP;
    case '(':
      return PAREN_OPEN;
    case ')':
      return PAREN_CLOSE;
    case ':':
      return COLON;
    case ';':
      return SEMICOLON;
    case '.':
      return DOT;
    case ',':
      return COMA;
    case '#':
      return HASH;
    case '+':
      return SUMA;
    case '-':
      return RESTA;
    case '*':
      return MULTIPLICACION;
    case '/':
      return DIVISION;
    case '=':
      return IGUAL;
    case '!':
      return DISTINTO;
    case '<':
      return MENOR;
    case '>':
      return MAYOR;
    default:
      return ERROR_PARSER;
  }
}

}  // namespace

const std::vector<std::string>& KnownNames() {
  // The order matters: var1..var10, then param, then o1..o16, 27 names in all. The two predicates
  // below split the list at position 11.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (int i = 1; i <= 10; ++i) list.push_back("var" + std::to_string(i));
    list.push_back("param");
    for (int i = 1; i <= 16; ++i) list.push_back("o" + std::to_string(i));
    return list;
  }();
  return names;
}

namespace {
constexpr int kVariableNames = 11;  // var1..var10 and param come first
}  // namespace

bool IsVariableName(std::string_view name) {
  const auto& known = KnownNames();
  return std::find(known.begin(), known.begin() + kVariableNames, name) !=
         known.begin() + kVariableNames;
}

bool IsOutputName(std::string_view name) {
  const auto& known = KnownNames();
  return std::find(known.begin() + kVariableNames, known.end(), name) != known.end();
}

LexicalAnalysis::LexicalAnalysis(std::string_view text) : knownNames(KnownNames()) {
  SetSource(text);
}

void LexicalAnalysis::SetSource(std::string_view text) {
  // Both line counters start at 1. ReadChar primes currentChar so that NextToken can look at the
  // first character.
  line = 1;
  tokenLine = 1;
  source_.assign(text);
  next_ = 0;
  lastWasCarriageReturn_ = false;
  ReadChar();
}

void LexicalAnalysis::ReadChar() {
  // Past the end, each read gives '$' with class STOP, so the lexer never reads beyond the text.
  if (next_ >= source_.size()) {
    currentChar = '$';
    charClass = STOP;
    return;
  }
  char c = source_[next_++];
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  currentChar = c;
  charClass = ClassOf(c);
  // CR LF is one line break, so that lines match what the user sees in the memo.
  if (c == '\r' || (c == '\n' && !lastWasCarriageReturn_)) ++line;
  lastWasCarriageReturn_ = c == '\r';
}

void LexicalAnalysis::AppendChar() { lexeme.push_back(currentChar); }

// Take adds the current character to the lexeme, then moves on to the next one.
void LexicalAnalysis::Take() {
  AppendChar();
  ReadChar();
}

void LexicalAnalysis::TakeDigits() {
  while (charClass == DIGIT) Take();
}

TokenKind LexicalAnalysis::KeywordToken() const {
  // The lexeme is already lower case. English and Spanish spellings map to one token kind, and
  // every dpt name gives DPT.
  static constexpr std::array<std::pair<std::string_view, TokenKind>, 21> kKeywords = {{
      {"enciende", ENCIENDE},
      {"switch_on", ENCIENDE},
      {"apaga", APAGA},
      {"switch_off", APAGA},
      {"regula", REGULA},
      {"set", REGULA},
      {"espera", ESPERA},
      {"sleep", ESPERA},
      {"if", IF},
      {"else", ELSE},
      {"goto", GOTO},
      {"envia_telegrama", ENVIA_TELEGRAMA},
      {"send_telegram", ENVIA_TELEGRAMA},
      {"dpt1", DPT},
      {"dpt5", DPT},
      {"dpt7", DPT},
      {"dpt9", DPT},
      {"write", RW_OPTION},
      {"escribir", RW_OPTION},
      {"read", RW_OPTION},
      {"leer", RW_OPTION},
  }};
  for (const auto& [word, kind] : kKeywords) {
    if (lexeme == word) return kind;
  }
  return IDENT;
}

// Looks ahead, past the current digit, for digits "/" digits followed by a second
// "/" (2) or by the end of the text (1); 0 otherwise, -1 at the end of the text.
int LexicalAnalysis::ScanGroupAddress() const {
  // next_ already points past the current digit. For "1/2/3", the scan goes '/', "2", '/' and
  // gives 2. "1/2" at the end gives 1, "12;" gives 0, and a lone "1" at the end gives -1.
  const std::size_t size = source_.size();
  std::size_t i = next_;
  if (i >= size) return -1;
  while (i < size && IsDigit(source_[i])) ++i;
  if (i == size || source_[i] != '/') return 0;
  ++i;
  if (i == size || !IsDigit(source_[i])) return 0;
  while (i < size && IsDigit(source_[i])) ++i;
  if (i == size) return 1;
  return source_[i] == '/' ? 2 : 0;
}

TokenKind LexicalAnalysis::ScanNumber() {
  const int groupAddress = ScanGroupAddress();
  TakeDigits();
  // A dot after the digits makes a real: "3.5" takes both digit runs.
  if (charClass == DOT) {
    Take();
    TakeDigits();
    return CTE_REAL;
  }
  // "10/2;" gives 0 from the look-ahead, so it lexes as CTE_INT, then '/', then CTE_INT. "10/2" at
  // the very end gives 1 and continues here, then finds no second '/', which gives MALFORMED.
  if (groupAddress <= 0 || charClass != DIVISION) return CTE_INT;
  Take();
  if (charClass != DIGIT) return MALFORMED;
  TakeDigits();
  if (charClass != DIVISION) return MALFORMED;
  Take();
  if (charClass != DIGIT) return MALFORMED;
  TakeDigits();
  return DIR_GRUPO;
}

TokenKind LexicalAnalysis::NextToken() {
  lexeme.clear();
  while (charClass == SPACE) ReadChar();
  // tokenLine is set after the spaces are skipped, so it is the line the token starts on.
  tokenLine = line;
  switch (charClass) {
    case STOP:
      return STOP;
    case IGUAL:
      Take();
      if (charClass != IGUAL) return IGUAL;
      Take();
      return IGUALIGUAL;
    case MENOR:
    case MAYOR: {
      const bool less = charClass == MENOR;
      Take();
      if (charClass != IGUAL) return less ? MENOR : MAYOR;
      Take();
      return less ? MENORIGUAL : MAYORIGUAL;
    }
    case DISTINTO:
      Take();
      // A '!' is only valid as part of "!="; the character is still consumed so that lexing moves
      // on.
      if (charClass != IGUAL) return MALFORMED;
      Take();
      return DISTINTO;
    case SUMA:
    case RESTA:
    case MULTIPLICACION:
    case DIVISION:
    case PAREN_OPEN:
    case PAREN_CLOSE:
    case COMA:
    case COLON:
    case SEMICOLON: {
      // These characters' class values double as their token kinds, so the cast gives the token
      // directly.
      const auto kind = static_cast<TokenKind>(charClass);
      Take();
      return kind;
    }
    case LETTER:
      Take();
      while (charClass == LETTER || charClass == DIGIT || charClass == DOT) Take();
      return KeywordToken();
    case DIGIT:
      return ScanNumber();
    case DOT:
    // A token that starts with '.' or '#' is malformed. Its character is consumed so that the next
    // call starts after it.
    case HASH:
      Take();
      return MALFORMED;
    default:
      // Any other character is consumed as a one-character ERROR_PARSER token.
      Take();
      return ERROR_PARSER;
  }
}

}  // namespace compiler
