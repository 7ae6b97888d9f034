// The five label lines that open every script the advanced-mode assistant
// writes: by them the assistant finds its scripts again in the memos, lists
// them and removes them. Also the identifier rule for the object name that the
// last of these lines carries.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace project {

inline constexpr int kAdvancedHeaderLines = 5;

// Lines 2..5 without their leading "__"; each keeps its trailing colon.
struct AdvancedFunctionHeader {
  std::string function;
  std::string output;
  std::string parameter;
  std::string objectName;
  friend bool operator==(const AdvancedFunctionHeader&, const AdvancedFunctionHeader&) = default;
};

// The header of a memo's lines, or nothing when one of its first five lines
// (a missing line counts as empty) does not begin with "__".
std::optional<AdvancedFunctionHeader> ParseAdvancedFunctionHeader(
    const std::vector<std::string>& lines);

// The list line of one script; it is also the key by which a removal finds the
// script's memos.
std::string FormatAdvancedFunctionLine(const AdvancedFunctionHeader& header);

// The five header lines for function `number` (1..5); the other texts as the
// controls hold them, without "__" and ":".
struct AdvancedFunctionLabels {
  std::string function;
  std::string output;
  std::string parameter;
  std::string objectName;
};
std::vector<std::string> AdvancedFunctionHeaderLines(int number,
                                                     const AdvancedFunctionLabels& labels);

// Every character that is not an ASCII letter or digit becomes "_", so the
// length stays. The window's texts hold one character per byte, so an accented
// letter is one "_". Texts past 1,023 characters are cut there.
std::string SanitizeIdentifier(std::string_view text);

}  // namespace project
