// One compile from end to end: token listing, parse, semantic check, code walk,
// translation and assembly, with the log the Debug page shows.
#include "ostrel/Compiler/ScriptCompiler.h"

#include <cstdio>
#include <exception>

#include "ostrel/Compiler/CompileErrors.h"
#include "ostrel/Compiler/SemanticCheck.h"
#include "ostrel/Compiler/SyntaxAnalysis.h"

namespace compiler {
namespace {

// The log shows the first 16 instructions, one line each.
constexpr int kDumpedWords = 16;

// Runs a lexer of its own over the text, for the log only; the parser reads the text again from
// the start, and the token that ends the listing is logged too.
void ListTokens(std::string_view text, std::vector<std::string>& log) {
  LexicalAnalysis lexer(text);
  for (;;) {
    const TokenKind token = lexer.NextToken();
    log.push_back("lexeme: \"" + lexer.lexeme + "\"   token: " + TokenName(token));
    if (token == STOP || token == MALFORMED || token == ERROR_PARSER) return;
  }
}

void DumpBytes(const CompiledScript& code, std::vector<std::string>& log) {
  log.emplace_back();
  // Reads code[0] to code[63], sixteen lines of four bytes each, so the compiled script must hold
  // at least 64 bytes.
  for (int word = 0; word < kDumpedWords; ++word) {
    char line[64];
    int length = std::snprintf(line, sizeof line, "%02u:-----", static_cast<unsigned>(word));
    for (int b = 0; b < 4; ++b) {
      // The "%02u:-----" prefix takes 8 characters and each byte 5 more, 28 in all, which fits the
      // 64-character line.
      length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length),
                              "%03u  ", static_cast<unsigned>(code[4 * word + b]));
    }
    log.emplace_back(line, static_cast<std::size_t>(length));
  }
}

// The memo line of a character: a line break (CR LF, CR or LF) counts once.
int LineOfOffset(std::string_view text, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))) ++line;
  }
  return line;
}

// Refills the code with 0xFF so that no partly assembled bytes reach the caller; the log gathered
// so far is kept.
CompileResult Fail(CompileResult result, CompileStatus status, std::vector<std::string> lines) {
  result.status = status;
  result.errorLines = std::move(lines);
  result.code.fill(0xFF);
  return result;
}

CompileResult Compile(std::string_view text) {
  CompileResult result;
  result.code.fill(0xFF);
  // Checked before anything else reads the text; the error names the line holding the first
  // character past the limit.
  if (text.size() > kMaxScriptTextLength) {
    return Fail(
        std::move(result), CompileStatus::Oversize,
        {ScriptTextTooLong(LineOfOffset(text, kMaxScriptTextLength), kMaxScriptTextLength)});
  }
  auto& log = result.logLines;
  log.emplace_back("========== Testing lexical analyzer ==========");
  ListTokens(text, log);
  log.emplace_back("========== Testing syntax analyzer ==========");
  SyntaxAnalysis parser(text);
  const auto script = parser.Parse();
  // Any syntax error stops the compile here, so the semantic checks only ever see a tree parsed
  // without error.
  if (!parser.errors.empty()) {
    return Fail(std::move(result), CompileStatus::Syntax, std::move(parser.errors));
  }
  log.emplace_back("========== Printing tree ==========");
  log.emplace_back("========== Testing semantic analyzer ==========");
  parser.CheckSemantics();
  // The name checks and the operand checks add to the same list, so both kinds of findings are
  // reported in one compile.
  CheckOperands(*script, parser.labels, parser.errors);
  if (!parser.errors.empty()) {
    return Fail(std::move(result), CompileStatus::Semantic, std::move(parser.errors));
  }
  log.emplace_back("========== Generating code ==========");
  script->GenCode(result.intermediateCode);
  // The added line feed ends the last line of the intermediate code for the generator.
  result.intermediateCode += '\n';
  CodeGenerator generator(result.intermediateCode);
  generator.Translate();
  result.numericCode = NumericCodeText(generator.codeText);
  log.push_back(result.numericCode);
  const AssembledScript assembled = generator.Assemble();
  if (!assembled.fault.empty()) {
    return Fail(std::move(result), CompileStatus::Internal, {InternalError(assembled.fault)});
  }
  result.code = assembled.code;
  // Unlike the failures above, an oversize result keeps the assembled bytes rather than refilling
  // them, and no byte dump is logged.
  if (assembled.oversize) {
    result.status = CompileStatus::Oversize;
    result.errorLines = {ScriptSizeOutOfBounds()};
    return result;
  }
  DumpBytes(result.code, log);
  return result;
}

}  // namespace

// Catches everything so that the noexcept promise holds; the failed result carries 0xFF code and
// neither log nor intermediate text.
CompileResult CompileScript(std::string_view text) noexcept {
  try {
    return Compile(text);
  } catch (const std::exception& error) {
    CompileResult failed;
    failed.code.fill(0xFF);
    failed.status = CompileStatus::Internal;
    failed.errorLines = {InternalError(error.what())};
    return failed;
  } catch (...) {
    CompileResult failed;
    failed.code.fill(0xFF);
    failed.status = CompileStatus::Internal;
    failed.errorLines = {InternalError("unexpected failure")};
    return failed;
  }
}

}  // namespace compiler
