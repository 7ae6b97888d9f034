// The compile entries with a recording stand-in for the main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ostrel/Compiler/CompilerDriver.h"

namespace compiler {
namespace {

// Implements every host call by recording into public fields. A test sets the script text, hidden
// mode and check name beforehand, then reads the error list, log, message boxes and check result
// afterwards.
class RecordingHost final : public ScriptCompilerHost {
 public:
  std::string ScriptTempText() const override { return scriptTemp; }
  void SetScriptTempText(const std::string& text) override { scriptTemp = text; }
  void ClearErrorList() override { errorList.clear(); }
  void AddErrorLine(const std::string& line) override { errorList.push_back(line); }
  void ClearInterpretado() override { interpretado.clear(); }
  void AddInterpretadoLine(const std::string& line) override { interpretado.push_back(line); }
  void ShowMessageBox(const std::string& text, const std::string& caption) override {
    boxes.push_back({text, caption});
  }
  bool DwMode() const override { return dwMode; }
  std::string ScriptCheckName() const override { return checkName; }
  void SetScriptCheckResult(const std::string& result) override { checkResult = result; }

  std::string scriptTemp;
  // Both lists start with "stale", so each expectation also shows that a compile cleared them
  // before writing.
  std::vector<std::string> errorList{"stale"};
  std::vector<std::string> interpretado{"stale"};
  std::vector<std::pair<std::string, std::string>> boxes;
  bool dwMode = false;
  // Becomes the start of each message box text, joined to the error by three dashes.
  std::string checkName = "Bit Script O3";
  std::string checkResult;
};

using Box = std::pair<std::string, std::string>;
const std::string kLexerBanner = "========== Testing lexical analyzer ==========";
const std::string kParserBanner = "========== Testing syntax analyzer ==========";

// Builds 65 one-word assignments, one more than the 64-word script holds.
std::string SixtyFiveStatements() {
  std::string text;
  for (int i = 0; i < 65; ++i) text += "var1 = 1;\n";
  return text;
}

// One compile case and the error list, message boxes and check result it must leave.
struct CheckCase {
  std::string name;
  std::string text;
  bool dwMode;
  CompileStatus status;
  std::vector<std::string> errorList;
  std::vector<Box> boxes;
  std::string checkResult;
};

// A success writes "No Errors" and keeps the check result. A syntax error lists its message three
// times, sets "Error" and opens a box unless DwMode is on. A semantic error lists the parser
// message and the label message but boxes only the first. Oversize lists "No Errors" then the size
// fault. 2048 characters give one too-long line.
TEST(CheckScriptTemp, ShowsTheOutcomeInMemosBoxAndCheckResult) {
  const std::string semicolon = "Error line(2): Expected \";\" after expression";
  const std::vector<CheckCase> cases = {
      {"success", "enciende o1;", false, CompileStatus::Ok, {"No Errors"}, {}, "before"},
      {"syntax",
       "var1 = 1\nvar2 = 2;",
       false,
       CompileStatus::Syntax,
       {semicolon, semicolon, semicolon},
       {{"Bit Script O3---" + semicolon, "Sintax Error"}},
       "Error"},
      {"syntax hidden",
       "var1 = 1\nvar2 = 2;",
       true,
       CompileStatus::Syntax,
       {semicolon, semicolon, semicolon},
       {},
       "Error"},
      {"semantic",
       "goto nowhere;",
       false,
       CompileStatus::Semantic,
       {"Error line(1): unrecognized variable \"nowhere\"",
        "semantic: label \"nowhere\" doesn't exist"},
       {{"Bit Script O3---Error line(1): unrecognized variable \"nowhere\"", "Sintax Error"}},
       "Error"},
      {"oversize",
       SixtyFiveStatements(),
       false,
       CompileStatus::Oversize,
       {"No Errors", "Script Size out of bounds"},
       {{"Bit Script O3---Script Size out of bounds", "Oversize Error"}},
       "Error"},
      {"oversize hidden",
       SixtyFiveStatements(),
       true,
       CompileStatus::Oversize,
       {"No Errors", "Script Size out of bounds"},
       {},
       "Error"},
      {"text too long",
       std::string(2048, ' '),
       false,
       CompileStatus::Oversize,
       {"Error line(1): script text longer than 2047 characters"},
       {{"Bit Script O3---Error line(1): script text longer than 2047 characters",
         "Oversize Error"}},
       "Error"},
  };
  // Each case starts with the check result "before", so a success must leave it untouched.
  for (const auto& c : cases) {
    RecordingHost host;
    host.scriptTemp = c.text;
    host.dwMode = c.dwMode;
    host.checkResult = "before";
    EXPECT_EQ(CheckScriptTemp(host), c.status) << c.name;
    EXPECT_EQ(host.errorList, c.errorList) << c.name;
    EXPECT_EQ(host.boxes, c.boxes) << c.name;
    EXPECT_EQ(host.checkResult, c.checkResult) << c.name;
  }
}

TEST(CheckScriptTemp, BoxTextStartsWithDashesWithoutACheckName) {
  RecordingHost host;
  host.checkName = "";
  host.scriptTemp = "#";
  CheckScriptTemp(host);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].first, "---Error line(1): Expected \";\" after expression");
}

// The log lists each token, including the final empty STOP, then a banner for each stage and the
// numeric code text with its line feed. An empty line follows, then a dump of 16 words, one per
// line, as three-digit decimal bytes. Words 1 to 15 are unused and show 255.
TEST(CheckScriptTemp, LogsTokensBannersNumericCodeAndByteDump) {
  RecordingHost host;
  host.scriptTemp = "var1 = 5;";
  CheckScriptTemp(host);
  std::vector<std::string> expected = {
      kLexerBanner,
      "lexeme: \"var1\"   token: IDENT",
      "lexeme: \"=\"   token: IGUAL",
      "lexeme: \"5\"   token: CTE_INT",
      "lexeme: \";\"   token: SEMICOLON",
      "lexeme: \"\"   token: STOP",
      kParserBanner,
      "========== Printing tree ==========",
      "========== Testing semantic analyzer ==========",
      "========== Generating code ==========",
      "var1:31:0:5\n",
      "",
      "00:-----000  031  000  005  ",
  };
  // Labels below 10 get a leading zero, so the rows read 01 to 15.
  for (int word = 1; word < 16; ++word) {
    expected.push_back((word < 10 ? "0" : "") + std::to_string(word) +
                       ":-----255  255  255  255  ");
  }
  EXPECT_EQ(host.interpretado, expected);
}

// The lexer log ends at the bad character's ERROR_PARSER token, and nothing follows the parser
// banner once the syntax error is found.
TEST(CheckScriptTemp, LogStopsAtABadCharacterAndAfterASyntaxError) {
  RecordingHost host;
  host.scriptTemp = "var1 = %;";
  CheckScriptTemp(host);
  const std::vector<std::string> expected = {kLexerBanner, "lexeme: \"var1\"   token: IDENT",
                                             "lexeme: \"=\"   token: IGUAL",
                                             "lexeme: \"%\"   token: ERROR_PARSER", kParserBanner};
  EXPECT_EQ(host.interpretado, expected);
}

// The slot is 20 bytes with a NUL after the statement. Only the text before the NUL reaches the
// memo and is compiled, so the code's first word is followed by 0xFF fill.
TEST(CompileScriptText, PutsTheTextUpToItsNulInTheMemoAndReturnsTheCode) {
  RecordingHost host;
  const std::string slot("enciende o1;\0var1 = ", 20);
  const ScriptTextCompilation compiled = CompileScriptText(host, slot);
  EXPECT_EQ(compiled.status, CompileStatus::Ok);
  EXPECT_EQ(host.scriptTemp, "enciende o1;");
  EXPECT_EQ(compiled.code[0], 0x01);
  EXPECT_EQ(compiled.code[1], 0x04);
  EXPECT_EQ(compiled.code[4], 0xFF);

  // A failed compile returns code starting with 0xFF and sets the check result to "Error".
  const ScriptTextCompilation failed = CompileScriptText(host, "enciende o1");
  EXPECT_EQ(failed.status, CompileStatus::Syntax);
  EXPECT_EQ(failed.code[0], 0xFF);
  EXPECT_EQ(host.checkResult, "Error");
}

// An empty text compiles with status Ok to all-0xFF code and a single "No Errors" line. Its log
// has eight lines (banners, one STOP token, the empty numeric code and the blank line) followed by
// the 16-word dump.
TEST(CompileScriptText, AnEmptyTextCompilesToNothing) {
  RecordingHost host;
  const ScriptTextCompilation compiled = CompileScriptText(host, "");
  EXPECT_EQ(compiled.status, CompileStatus::Ok);
  for (auto byte : compiled.code) ASSERT_EQ(byte, 0xFF);
  EXPECT_EQ(host.errorList, std::vector<std::string>{"No Errors"});
  EXPECT_EQ(host.interpretado[1], "lexeme: \"\"   token: STOP");
  EXPECT_EQ(host.interpretado.size(), 7u + 1 + 16);
}

}  // namespace
}  // namespace compiler
