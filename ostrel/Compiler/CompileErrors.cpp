// Error texts of the compiler. A line feed that ends some syntax texts belongs to the
// message: the script editor shows it as it stands.
#include "ostrel/Compiler/CompileErrors.h"

namespace compiler {
namespace {

// The text is wrapped in double quotes as it stands; nothing inside is escaped.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// For example, ErrorLine(3, "x") gives "Error line(3): x".
std::string ErrorLine(int line, std::string_view detail) {
  return "Error line(" + std::to_string(line) + "): " + std::string(detail);
}

std::string ErrorNearLine(int line, std::string_view detail) {
  return "Error near line(" + std::to_string(line) + "): " + std::string(detail);
}

std::string ExpectedSemicolon() { return "Expected \";\" after expression"; }
// Unlike ExpectedSemicolon, these "Expected" details end with a line feed, which the editor shows
// as part of the message.
std::string Expected(std::string_view what) { return "Expected " + Quoted(what) + "\n"; }
std::string ExpectedIdentBefore(std::string_view tokenText) {
  return "Expected \"ident\" before " + Quoted(tokenText) + "\n";
}
std::string ExpectedConditionalOperatorBefore(std::string_view tokenText) {
  return "Expected \"conditional operator\" before " + Quoted(tokenText) + "\n";
}
std::string ExpectedDigitAfterExpression() { return "Expected \"digit\" after expression\n"; }
std::string ExpectedIdentAfterExpression() { return "Expected \"ident\" after expression\n"; }
std::string NestingTooDeep() { return "nesting too deep"; }

// The semantic details quote the name as the script wrote it, for example: unrecognized variable
// "foo".
std::string UnrecognizedVariable(std::string_view name) {
  return "unrecognized variable " + Quoted(name);
}
std::string RepeatedLabel(std::string_view name) {
  return "semantic: label " + Quoted(name) + " is repeated. Labels can not be repeated";
}
std::string MissingLabel(std::string_view name) {
  return "semantic: label " + Quoted(name) + " doesn't exist";
}
std::string OutputAsVariable(std::string_view name) {
  return "output " + Quoted(name) + " can not be used as a variable";
}
std::string LabelAsVariable(std::string_view name) {
  return "label " + Quoted(name) + " can not be used as a variable";
}
std::string ExpectedOutput() { return "Expected \"output\""; }
std::string ExpectedDigit() { return "Expected \"digit\""; }
std::string ExpressionTooComplex() { return "expression too complex"; }
std::string ValueOutOfRange(std::string_view text) { return "value out of range " + Quoted(text); }

std::string ScriptSizeOutOfBounds() { return "Script Size out of bounds"; }
std::string ScriptTextTooLong(int line, std::size_t maxCharacters) {
  return ErrorLine(line,
                   "script text longer than " + std::to_string(maxCharacters) + " characters");
}
// The reason is appended after a fixed prefix, and this line is shown as given.
std::string InternalError(std::string_view reason) {
  return "Internal compiler error: " + std::string(reason);
}

}  // namespace compiler
