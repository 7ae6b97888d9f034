// The script lexer: turns one script text into tokens, lower-casing as it reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/Compiler/TokenKind.h"

namespace compiler {

class LexicalAnalysis {
 public:
  explicit LexicalAnalysis(std::string_view text);
  virtual ~LexicalAnalysis() = default;

  // Starts over on a new text, at line 1.
  void SetSource(std::string_view text);

  // Reads the next token; afterwards `lexeme` holds its text and `tokenLine` the
  // line it starts on. Every call that does not return STOP consumes a character.
  TokenKind NextToken();

  // "var1".."var10", "param", "o1".."o16": the names a script may use as such.
  std::vector<std::string> knownNames;
  char currentChar = '$';
  int charClass = STOP;
  std::string lexeme;
  // Line counter of the reading position; a line break (CR LF, CR or LF) counts once.
  int line = 1;
  // The line of the first character of the last token returned.
  int tokenLine = 1;

 private:
  void ReadChar();
  void AppendChar();
  void Take();
  void TakeDigits();
  TokenKind KeywordToken() const;
  int ScanGroupAddress() const;
  TokenKind ScanNumber();

  std::string source_;
  std::size_t next_ = 0;  // index of the first character not yet read
  bool lastWasCarriageReturn_ = false;
};

// The known names in their fixed order.
const std::vector<std::string>& KnownNames();
// "var1".."var10" and "param".
bool IsVariableName(std::string_view name);
// "o1".."o16".
bool IsOutputName(std::string_view name);

}  // namespace compiler
