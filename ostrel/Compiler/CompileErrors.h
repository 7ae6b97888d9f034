// Every error text of the compiler is built here, so that they all read alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace compiler {

// "Error line(N): " followed by the detail.
std::string ErrorLine(int line, std::string_view detail);
// "Error near line(N): " followed by the detail (a conditional without ";").
std::string ErrorNearLine(int line, std::string_view detail);

// Details of the syntax errors.
std::string ExpectedSemicolon();
std::string Expected(std::string_view what);  // Expected "<what>" and a line feed
std::string ExpectedIdentBefore(std::string_view tokenText);
std::string ExpectedConditionalOperatorBefore(std::string_view tokenText);
std::string ExpectedDigitAfterExpression();
std::string ExpectedIdentAfterExpression();
std::string NestingTooDeep();

// Details and lines of the semantic errors.
std::string UnrecognizedVariable(std::string_view name);
std::string RepeatedLabel(std::string_view name);
std::string MissingLabel(std::string_view name);
std::string OutputAsVariable(std::string_view name);
std::string LabelAsVariable(std::string_view name);
std::string ExpectedOutput();
std::string ExpectedDigit();
std::string ExpressionTooComplex();
std::string ValueOutOfRange(std::string_view text);

// Lines of the other failures.
std::string ScriptSizeOutOfBounds();
std::string ScriptTextTooLong(int line, std::size_t maxCharacters);
std::string InternalError(std::string_view reason);

}  // namespace compiler
