// Reading, writing and listing the assistant's script headers.
#include "ostrel/project/advanced_function_header.h"

#include <algorithm>

namespace project {

namespace {

// Every header line starts with this prefix. Label builds, for example, "__Intruder_Alarm:" from
// "Intruder_Alarm".
constexpr std::string_view kLabelPrefix = "__";
// The parse reads a line as the compiler's buffer would hold it.
constexpr std::size_t kLongestHeaderLine = 2047;
// SanitizeIdentifier cuts its input to this many characters before replacing any.
constexpr std::size_t kLongestIdentifier = 1023;

std::string Label(std::string_view text) {
  return std::string(kLabelPrefix) + std::string(text) + ":";
}

// Only ASCII letters and digits count. An underscore is replaced by "_", so it comes out
// unchanged.
bool IsIdentifierCharacter(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::optional<AdvancedFunctionHeader> ParseAdvancedFunctionHeader(
    const std::vector<std::string>& lines) {
  std::string texts[kAdvancedHeaderLines];
  for (int i = 0; i < kAdvancedHeaderLines; ++i) {
    const std::string_view line = i < static_cast<int>(lines.size())
                                      ? std::string_view(lines[i]).substr(0, kLongestHeaderLine)
                                      : std::string_view();
    if (!line.starts_with(kLabelPrefix)) return std::nullopt;
    // Only the prefix is removed, so "__Stairs_Light_Retrigger:" yields "Stairs_Light_Retrigger:"
    // with its colon.
    texts[i] = line.substr(kLabelPrefix.size());
  }
  return AdvancedFunctionHeader{texts[1], texts[2], texts[3], texts[4]};
}

std::string FormatAdvancedFunctionLine(const AdvancedFunctionHeader& header) {
  constexpr std::string_view kGap = "    ";
  std::string line = "Comm Object: " + header.objectName;
  line.append(kGap).append("Function: ").append(header.function);
  line.append(kGap).append("Output: ").append(header.output);
  line.append(kGap).append("Par1: ").append(header.parameter);
  return line;
}

std::vector<std::string> AdvancedFunctionHeaderLines(int number,
                                                     const AdvancedFunctionLabels& labels) {
  return {Label(std::to_string(number)), Label(labels.function), Label(labels.output),
          Label(labels.parameter), Label(labels.objectName)};
}

// For example, "Sala 1" becomes "Sala_1", and the length stays 6.
std::string SanitizeIdentifier(std::string_view text) {
  std::string sanitized(text.substr(0, kLongestIdentifier));
  std::replace_if(
      sanitized.begin(), sanitized.end(),
      [](char c) { return !IsIdentifierCharacter(static_cast<unsigned char>(c)); }, '_');
  return sanitized;
}

}  // namespace project
