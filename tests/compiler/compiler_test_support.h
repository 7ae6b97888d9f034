// Helpers shared by the compiler tests: lines joined into texts, and numeric code
// written as text.
#pragma once

#include <string>
#include <vector>

#include "ostrel/Compiler/NumericCode.h"

namespace compiler::testing {

// The lines, each followed by a line feed.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// "f0:op:f2:f3" or "endif" as a typed numeric line.
inline NumericLine ParseNumericLine(const std::string& text) {
  if (text == "endif") return NumericLine::EndIf();
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(':', start);
    fields.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (fields.size() != 4) return NumericLine::JumpTo(text);
  return NumericLine::Make(fields[0], std::stoi(fields[1]), fields[2], fields[3]);
}

inline NumericCode ParseNumericCode(const std::vector<std::string>& lines) {
  NumericCode code;
  for (const auto& line : lines) code.push_back(ParseNumericLine(line));
  return code;
}

}  // namespace compiler::testing
