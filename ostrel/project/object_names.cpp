// The family rules of the default and alternate object texts.
#include "ostrel/project/object_names.h"

#include <initializer_list>
#include <span>

namespace project {

namespace {

// One text of a family's unit: the object's number within the unit and its text,
// in which "{nn}" stands for the unit's number in two digits and "{n}" for it as is.
struct Member {
  // The object's number relative to the unit's first object.
  std::uint8_t offset;
  // The text before expansion.
  const char* pattern;
};

// `count` units numbered from `firstUnit`; unit u's members lie at
// `firstNumber` + stride x (u - firstUnit) + member offset.
struct Family {
  std::uint8_t kind;
  std::uint8_t subKind;
  std::uint8_t firstNumber;
  std::uint8_t stride;
  std::uint8_t firstUnit;
  std::uint8_t count;
  std::span<const Member> members;
};

// Copies the pattern, replacing each placeholder: for unit 7, "Output {nn} Status" becomes "Output
// 07 Status", and "Motor {n} Move" becomes "Motor 7 Move".
std::string Expand(std::string_view pattern, unsigned unit) {
  std::string text;
  for (std::size_t at = 0; at < pattern.size();) {
    if (pattern.substr(at, 4) == "{nn}") {
      text += static_cast<char>('0' + unit / 10);
      text += static_cast<char>('0' + unit % 10);
      at += 4;
    } else if (pattern.substr(at, 3) == "{n}") {
      text += std::to_string(unit);
      at += 3;
    } else {
      text += pattern[at++];
    }
  }
  return text;
}

// Unit u takes object firstNumber + stride x u + offset, cut to a byte; for the outputs (first 0,
// stride 2, from unit 1), u = 3 names objects 6 and 7 "Output 04" and "Output 04 Status". Each
// text is stored with set, so a later family overwrites a key an earlier one named, and a key
// outside the tables is dropped.
void Apply(ObjectNameTable& table, std::initializer_list<Family> families) {
  for (const Family& family : families)
    for (unsigned u = 0; u < family.count; ++u)
      for (const Member& member : family.members)
        table.set(
            {family.kind, family.subKind,
             static_cast<std::uint8_t>(family.firstNumber + family.stride * u + member.offset)},
            Expand(member.pattern, family.firstUnit + u));
}

// Three members at offsets 0, 1 and 2; the prefix joins its literal, so "Output {nn}" gives
// "Output {nn} ScriptBit".
#define SCRIPT_TRIPLE(prefix) \
  {0, prefix " ScriptBit"}, {1, prefix " ScriptByte"}, { 2, prefix " ScriptWord" }

constexpr Member kOutput[] = {{0, "Output {nn}"}, {1, "Output {nn} Status"}};
// Used with stride 0 and count 1: Enable Output takes object 32 and Scene object 33.
constexpr Member kEnableOutput[] = {{0, "Enable Output"}, {1, "Scene"}};
constexpr Member kOutputScripts[] = {SCRIPT_TRIPLE("Output {nn}")};
constexpr Member kOutputScriptsAlternate[] = {
    {0, "ScriptBit {nn}"}, {1, "ScriptByte {nn}"}, {2, "ScriptWord {nn}"}};
constexpr Member kInput[] = {{0, "Input {nn}"}};
constexpr Member kBlindInput[] = {{0, "Input Blind {n} Stop"}, {1, "Input Blind {n} Move"}};
constexpr Member kBlindInputAlternate[] = {{0, "Motor {nn} Stop"}, {1, "Motor {nn} Move"}};
constexpr Member kDimming[] = {{0, "Input {nn} Dimming"}};
constexpr Member kInputScripts[] = {SCRIPT_TRIPLE("Input {nn}")};
constexpr Member kMotorScripts[] = {SCRIPT_TRIPLE("Motor {n}")};
constexpr Member kMotor[] = {
    {0, "Motor {n} Move"}, {1, "Motor {n} Stop"}, {2, "Motor {n} Value"}, {3, "Motor {n} Status"}};
constexpr Member kEnableMotor[] = {{0, "Enable Motor"}, {1, "Scene"}};
constexpr Member kMotorDirection[] = {{0, "Motor {n} Direction"}};
constexpr Member kFan[] = {{0, "Fan {n} Speed 1"}, {1, "Fan {n} Speed 1 Status"},
                           {2, "Fan {n} Speed 2"}, {3, "Fan {n} Speed 2 Status"},
                           {4, "Fan {n} Speed 3"}, {5, "Fan {n} Speed 3 Status"},
                           {6, "Fan {n} Mode"},    {7, "Fan {n} Mode Status"}};
constexpr Member kFanScripts[] = {SCRIPT_TRIPLE("Fan {n}")};
constexpr Member kFunctionBlock[] = {
    {0, "In Logic {n}.1 bit"},  {1, "In Logic {n}.1 Byte"},  {2, "In Logic {n}.1 Word"},
    {3, "In Logic {n}.2 bit"},  {4, "In Logic {n}.2 Byte"},  {5, "In Logic {n}.2 Word"},
    {6, "Out Logic {n}.0 bit"}, {7, "Out Logic {n}.0 Byte"}, {8, "Out Logic {n}.0 Word"}};
constexpr Member kValve[] = {{0, "Valve {nn} Pwm"}, {1, "Valve {nn}"}};
constexpr Member kValveScripts[] = {SCRIPT_TRIPLE("Valve {nn}")};
// The labels of a function block's inputs and output, by block type.
constexpr Member kFunctionBlockLabels[] = {
    {0, "Enable"},      {1, "Limit (x100ms)"},    {2, "Output"},    // limit timer
    {3, "Duty/Enable"}, {4, "Interval (x100ms)"}, {5, "Output"},    // PWM timer
    {6, "Enable"},      {7, "Interval (x100ms)"}, {8, "Output"},    // cycle timer
    {9, "Event"},       {10, "Enable"},           {11, "Output"},   // counter
    {12, "Input 1"},    {13, "Input 2"},          {14, "Output"}};  // logic block

#undef SCRIPT_TRIPLE

// The sub-kinds of kChannelKind.
constexpr std::uint8_t kOutputs = 1, kInputs = 2, kBlinds = 3, kFanCoils = 4;

// The texts both tables share.
void ApplyCommonFamilies(ObjectNameTable& table) {
  // Example runs: input dimming 40..55, input scripts 56..103 (16 units, stride 3), motor scripts
  // of inputs 104..127, motors 0..31, Enable Motor 32, Scene 33, fan coils 0..15. Each function
  // group holds three blocks of nine objects, units counted on from group to group: group 1's
  // second unit is block 5, so object 9 is "In Logic 5.1 bit".
  Apply(table, {
                   {kChannelKind, kOutputs, 0, 2, 1, 16, kOutput},
                   {kChannelKind, kOutputs, 32, 0, 1, 1, kEnableOutput},
                   {kChannelKind, kInputs, 0, 1, 1, 16, kInput},
                   {kChannelKind, kInputs, 40, 1, 1, 16, kDimming},
                   {kChannelKind, kInputs, 56, 3, 1, 16, kInputScripts},
                   {kChannelKind, kInputs, 104, 3, 1, 8, kMotorScripts},
                   {kChannelKind, kBlinds, 0, 4, 1, 8, kMotor},
                   {kChannelKind, kBlinds, 32, 0, 1, 1, kEnableMotor},
                   {kChannelKind, kBlinds, 34, 3, 1, 8, kMotorScripts},
                   {kChannelKind, kBlinds, 60, 1, 1, 8, kMotorDirection},
                   {kChannelKind, kFanCoils, 0, 8, 1, 2, kFan},
                   {kChannelKind, kFanCoils, 16, 3, 1, 2, kFanScripts},
                   {kFunctionBlockKind, 0, 0, 9, 1, 3, kFunctionBlock},
                   {kFunctionBlockKind, 1, 0, 9, 4, 3, kFunctionBlock},
                   {kFunctionBlockKind, 2, 0, 9, 7, 3, kFunctionBlock},
               });
}

}  // namespace

// The view points into the stored string, so it lasts only until that entry is set again.
std::string_view ObjectNameTable::lookup(ObjectKey key) const {
  const auto index = FlatObjectIndex(key);
  if (!index) return {};
  const auto found = texts_.find(*index);
  return found == texts_.end() ? std::string_view{} : std::string_view{found->second};
}

// A key outside [200][10][256] is dropped without a word.
void ObjectNameTable::set(ObjectKey key, std::string text) {
  if (const auto index = FlatObjectIndex(key)) texts_[*index] = std::move(text);
}

void FillDefaultObjectNames(ObjectNameTables& tables) {
  // The texts never change, and every load asks for them: tables that hold
  // them already are not built again.
  if (tables.defaultNames.size() != 0 && tables.alternateNames.size() != 0) return;
  ApplyCommonFamilies(tables.defaultNames);
  // Texts only the default table has: output scripts 34..81, blind input pairs 16..31, valves
  // 0..31 and valve scripts 100..147.
  Apply(tables.defaultNames, {
                                 {kChannelKind, kOutputs, 34, 3, 1, 16, kOutputScripts},
                                 {kChannelKind, kInputs, 16, 2, 1, 8, kBlindInput},
                                 {kValveKind, 0, 0, 2, 1, 16, kValve},
                                 {kValveKind, 0, 100, 3, 1, 16, kValveScripts},
                             });
  // The alternate table shares the common texts, then takes its own output script and blind input
  // texts in the same places and has no valve texts.
  ApplyCommonFamilies(tables.alternateNames);
  // The labels go under sub-kind 3 of the function block kind, past the groups 0..2 above, with
  // stride 0, so the label at offset k is object k: block type times three plus position.
  Apply(tables.alternateNames, {
                                   {kChannelKind, kOutputs, 34, 3, 1, 16, kOutputScriptsAlternate},
                                   {kChannelKind, kInputs, 16, 2, 1, 8, kBlindInputAlternate},
                                   {kFunctionBlockKind, 3, 0, 0, 1, 1, kFunctionBlockLabels},
                               });
}

}  // namespace project
