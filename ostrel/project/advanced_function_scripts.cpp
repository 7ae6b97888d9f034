// Each function names the editor's template it writes, the spelling of its
// keywords, the template parameters its texts fill and how its header shows
// them.
#include "ostrel/project/advanced_function_scripts.h"

#include <span>
#include <string_view>

#include "ostrel/project/advanced_function_header.h"
#include "ostrel/project/script_templates.h"

namespace project {

namespace {

using Names = std::span<const std::string_view>;

// One row per assistant function, pairing the editor template with the spelling and the names used
// to fill and label it.
struct AdvancedFunction {
  const ScriptTemplate* script;
  ScriptKeywords keywords;
  std::string_view label;   // header line 2
  Names outputParameters;   // the template parameters of the output combos
  Names valueParameters;    // ... and of the edits
  Names parameterSuffixes;  // header line 4: value i, then suffix i
  int extraEmptyLines;      // beyond those the template has after its label
  bool emptyLineBeforeSwitchOn;
};

// Functions 1 and 2 use the lower-case keywords; functions 3 to 5 use the capitalised ones.
constexpr ScriptKeywords kLowerCaseKeywords{"switch_on", "switch_off", "sleep"};
constexpr ScriptKeywords kCapitalKeywords{"Switch_ON", "Switch_OFF", "Sleep"};

constexpr std::string_view kOneOutput[] = {"output"};
constexpr std::string_view kFanCoilOutputs[] = {"v1", "v2", "v3"};
constexpr std::string_view kTime[] = {"time"};
constexpr std::string_view kTimeAndTimes[] = {"time", "times"};
constexpr std::string_view kDelays[] = {"on_delay", "off_delay"};
constexpr std::string_view kFanCoilValues[] = {"switch_time", "v1_lower", "v1_upper",
                                               "v2_lower",    "v2_upper", "v3_lower"};
constexpr std::string_view kSeconds[] = {"_Seconds"};
constexpr std::string_view kCycleAndTimes[] = {"Sec_", "Times"};
constexpr std::string_view kOnAndOff[] = {"Sec_ON_", "Sec_OFF"};
constexpr std::string_view kSwitchSteps[] = {"x50mS"};

// By function number 1..5.
const AdvancedFunction kFunctions[kAdvancedFunctionCount] = {
    {&kStairsLightNoRetrigger, kLowerCaseKeywords, "Stairs_Light_NO_Retrigger", kOneOutput, kTime,
     kSeconds, 1, true},
    {&kStairsLightRetrigger, kLowerCaseKeywords, "Stairs_Light_Retrigger", kOneOutput, kTime,
     kSeconds, 1, false},
    {&kIntruderAlarm, kCapitalKeywords, "Intruder_Alarm", kOneOutput, kTimeAndTimes, kCycleAndTimes,
     1, false},
    {&kDelayOnDelayOff, kCapitalKeywords, "Delay_ON_Delay_OFF", kOneOutput, kDelays, kOnAndOff, 1,
     false},
    {&kCustomFanCoil, kCapitalKeywords, "Custom_Fancoil", kFanCoilOutputs, kFanCoilValues,
     kSwitchSteps, 0, false},
};

// Returning a reference to a static empty string keeps the result valid after the call when the
// index is out of range.
const std::string& TextAt(const std::vector<std::string>& texts, std::size_t i) {
  static const std::string kMissing;
  return i < texts.size() ? texts[i] : kMissing;
}

// The fan coil's outputs show as "O1_O2_O3".
std::string OutputLabel(const AdvancedFunction& function, const AdvancedFunctionTexts& texts) {
  // The loop runs over the function's parameter count, not the texts given. Fan-coil outputs "A",
  // "B" and nothing therefore give "A_B_", and surplus texts are ignored.
  std::string label;
  for (std::size_t i = 0; i < function.outputParameters.size(); ++i)
    label += (i == 0 ? "" : "_") + TextAt(texts.outputs, i);
  return label;
}

// Only as many values as suffixes appear. The fan coil has one suffix, so its header shows just
// switch_time, for example "3x50mS".
std::string ParameterLabel(const AdvancedFunction& function, const AdvancedFunctionTexts& texts) {
  std::string label;
  for (std::size_t i = 0; i < function.parameterSuffixes.size(); ++i)
    label += TextAt(texts.values, i) + std::string(function.parameterSuffixes[i]);
  return label;
}

}  // namespace

std::vector<std::string> AdvancedFunctionScript(int number, const AdvancedFunctionTexts& texts) {
  // A number outside 1..5 yields an empty script.
  if (number < 1 || number > kAdvancedFunctionCount) return {};
  const AdvancedFunction& function = kFunctions[number - 1];

  // The output parameters come first, then the edits, each paired with its text at the same index,
  // or an empty text if missing.
  std::vector<TemplateValue> values;
  for (std::size_t i = 0; i < function.outputParameters.size(); ++i)
    values.push_back({function.outputParameters[i], TextAt(texts.outputs, i)});
  for (std::size_t i = 0; i < function.valueParameters.size(); ++i)
    values.push_back({function.valueParameters[i], TextAt(texts.values, i)});

  // The header comes first. AdvancedFunctionHeaderLines adds the "__" prefix and the ":" to each
  // of these texts.
  std::vector<std::string> script = AdvancedFunctionHeaderLines(
      number, {std::string(function.label), OutputLabel(function, texts),
               ParameterLabel(function, texts), texts.objectName});
  script.insert(script.end(), function.extraEmptyLines, std::string());
  const std::vector<std::string> body = Expand(*function.script, function.keywords, values);
  // The trailing blank means only a line where the keyword is followed by a space, as in
  // "switch_on output", triggers the extra empty line.
  const std::string switchOn = std::string(function.keywords.on) + " ";
  // Only function 1 starts unspaced. It gets a single empty line before its first switch-on line;
  // after that the flag stays set.
  bool spaced = !function.emptyLineBeforeSwitchOn;
  // The template's label line gives way to the header.
  for (std::size_t i = 1; i < body.size(); ++i) {
    if (!spaced && body[i].starts_with(switchOn)) {
      script.emplace_back();
      spaced = true;
    }
    script.push_back(body[i]);
  }
  return script;
}

}  // namespace project
