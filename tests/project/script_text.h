// Script lines as a memo hands them to the compiler: each line ends in CR LF.
#pragma once

#include <string>
#include <vector>

inline std::string ScriptText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}
