// The ready-made scripts of the script editor's wizard panel, as data: each
// template is a list of lines, the first its label line ("Custom_FanCoil:"),
// written with placeholders that Expand fills in:
//   {on} {off} {sleep}  the switch-on, switch-off and wait keywords, in the
//                       spelling the caller passes (the editor: kSpanishKeywords);
//   {name}              a parameter of the template, the text of a wizard edit
//                       spliced in as typed (the names are listed below).
// Every other character, tabs included, is written as it stands.
//
// The advanced-mode assistant writes five of these scripts too (stairs light
// with and without retrigger, intruder alarm, delay on/off, custom fan coil):
// it expands the same template with its own keyword spelling and its own
// values, drops the label line (line 0) and puts its header and empty lines in
// its place; the fan coil's thresholds are fixed values of the template, which
// a value passed under the same name overrides.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace project {

// The spellings of the keywords a template writes as {on}, {off} and {sleep}.
struct ScriptKeywords {
  std::string_view on;
  std::string_view off;
  std::string_view sleep;
};
inline constexpr ScriptKeywords kSpanishKeywords{"Enciende", "Apaga", "Espera"};

// The text that replaces "{name}" in a template's lines.
struct TemplateValue {
  std::string_view name;
  std::string_view text;
};

struct ScriptTemplate {
  std::span<const std::string_view> lines;  // line 0 is the label line
  std::span<const TemplateValue> fixed;     // values no wizard edit asks for
};

// Parameters: {time} seconds, {output} e.g. "O1".
extern const ScriptTemplate kStairsLightNoRetrigger;
// Parameters: {time} seconds, {output}.
extern const ScriptTemplate kStairsLightRetrigger;
// Parameters: {time} seconds per phase, {times} repetitions, {output}.
extern const ScriptTemplate kIntruderAlarm;
// Parameters: {address} the destination group address.
extern const ScriptTemplate kMovingAverage;
// Parameters: {v1} {v2} {v3} the speed outputs, {switch_time} in 50 ms steps;
// fixed: {v1_lower} 5, {v1_upper} 85, {v2_lower} 90, {v2_upper} 170, {v3_lower} 175.
extern const ScriptTemplate kCustomFanCoil;
// Parameters: {on_delay} and {off_delay} seconds, {output}.
extern const ScriptTemplate kDelayOnDelayOff;
// No parameters.
extern const ScriptTemplate kCascadedOrSample;
// No parameters.
extern const ScriptTemplate kCascadedAndSample;
// Parameters: {short_address} and {long_address} group addresses, {time} seconds.
extern const ScriptTemplate kLongPushShortPush;

// The template's lines, label line first, with every placeholder replaced:
// a value passed wins over a fixed value of the same name. A placeholder that
// neither names throws std::invalid_argument.
std::vector<std::string> Expand(const ScriptTemplate& script, const ScriptKeywords& keywords,
                                std::span<const TemplateValue> values);

}  // namespace project
