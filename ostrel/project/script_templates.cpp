// The wizard and sample scripts, one line per entry; see the header for the
// placeholders.
#include "ostrel/project/script_templates.h"

#include <stdexcept>

namespace project {

namespace {

using Line = std::string_view;

// Runs only when Param is 1: it switches the output on, waits {time} once, then switches it off.
constexpr Line kStairsNoRetriggerLines[] = {
    "Stairs_Light_NO_Retrigger:",
    "",
    "\tif (Param!=1)",
    "\tgoto exit;",
    "{on} {output};",
    "{sleep} {time};",
    "{off} {output};",
    "exit:",
};

// Param is set to 65535 to mark that no new value has come. Each pass waits one second; a new 1
// reloads Var1 with {time} and a 0 ends at once. The output goes off when Var1 reaches 0, so with
// {time} 60 and no new value it stays on for 60 passes.
constexpr Line kStairsRetriggerLines[] = {
    "Stairs_Light_Retrigger:",
    "",
    "\tif (Param!=1)",
    "\tgoto exit;",
    "",
    "{on} {output};",
    "",
    "Param=65535;",
    "Var1={time};",
    "",
    "loop:",
    "\tif (Param==1)",
    "\tVar1={time};",
    "\tif (Param==0)",
    "\tgoto exit;",
    "\tif (Param!=65535)",
    "\tParam=65535;",
    "",
    "\tVar1=Var1-1;",
    "\t{sleep} 1;",
    "",
    "if (Var1>0)",
    "goto loop;",
    "",
    "exit:",
    "{off} {output};",
};

// Var1 counts the on-off cycles and Var2 the seconds of each phase. A phase ends early once Param
// is no longer 1, and Var1 is then forced to 0, so the loop ends with the output off.
constexpr Line kIntruderAlarmLines[] = {
    "Intruder_Alarm:",
    "",
    "if (Param!=1)",
    "goto exit;",
    "",
    "Var1={times};",
    "",
    "loop:",
    "",
    "{on} {output};",
    "",
    "Var2={time};",
    "delay1:",
    "\t{sleep} 1;",
    "\tVar2=Var2-1;",
    "\tif (Param==1)",
    "\tif(Var2>0)",
    "\tgoto delay1;",
    "",
    "{off} {output};",
    "",
    "Var2={time};",
    "delay2:",
    "\t{sleep} 1;",
    "\tVar2=Var2-1;",
    "\tif (Param==1)",
    "\tif(Var2>0)",
    "\tgoto delay2;",
    "",
    "Var1=Var1-1;",
    "if (Param!=1)",
    "Var1=0;",
    "",
    "if (Var1>0)",
    "goto loop;",
    "",
    "exit:",
    "{off} {output};",
};

// The first value fills all of Var1 to Var4 and is sent unchanged. Each later value (Param no
// longer 65535) replaces the next of the four in turn, and their mean is sent: four 40s followed
// by 80 send (80+40+40+40)/4 = 50.
constexpr Line kMovingAverageLines[] = {
    "Movil_Average_Algorithm_4Steps:",
    "",
    "Var1=Param;",
    "Var2=Param;",
    "Var3=Param;",
    "Var4=Param;",
    "",
    "Envia_Telegrama({address},DPT5,Param,write);",
    "",
    "Param=65535;",
    "loop:",
    "",
    "lp1:",
    "if (Param==65535)",
    "goto lp1;",
    "",
    "Var1=Param;",
    "Param=65535;",
    "Var5=(Var1+Var2+Var3+Var4)/4;",
    "Envia_Telegrama({address},DPT5,Var5,write);",
    "",
    "lp2:",
    "if (Param==65535)",
    "goto lp2;",
    "",
    "Var2=Param;",
    "Param=65535;",
    "Var5=(Var1+Var2+Var3+Var4)/4;",
    "Envia_Telegrama({address},DPT5,Var5,write);",
    "",
    "lp3:",
    "if (Param==65535)",
    "goto lp3;",
    "",
    "Var3=Param;",
    "Param=65535;",
    "Var5=(Var1+Var2+Var3+Var4)/4;",
    "Envia_Telegrama({address},DPT5,Var5,write);",
    "",
    "lp4:",
    "if (Param==65535)",
    "goto lp4;",
    "",
    "Var4=Param;",
    "Param=65535;",
    "Var5=(Var1+Var2+Var3+Var4)/4;",
    "Envia_Telegrama({address},DPT5,Var5,write);",
    "",
    "",
    "goto loop;",
};

// Var4 moves one step per pass toward Param and picks the speed in Var1: up to 5 gives 0, 6 to 84
// gives 1, 90 to 169 gives 2, and 175 up gives 3, while 85 to 89 and 170 to 174 keep the previous
// speed. On a change, all three outputs go off, a countdown of {switch_time} runs, then the new
// speed's output goes on.
constexpr Line kCustomFanCoilLines[] = {
    "Custom_FanCoil:",
    "",
    "loop:",
    "if (Var4>Param)",
    "Var4=Var4-1;",
    "if (Var4<Param)",
    "Var4=Var4+1;",
    "",
    "if (Var4<={v1_lower})",
    "Var1=0;",
    "",
    "if (Var4>{v1_lower})",
    "if (Var4<{v1_upper})",
    "Var1=1;",
    "",
    "if (Var4>={v2_lower})",
    "if (Var4<{v2_upper})",
    "Var1=2;",
    "",
    "if(Var4>={v3_lower})",
    "Var1=3;",
    "",
    "if (Var2==Var1)",
    "goto loop;",
    "",
    "Var2=Var1;",
    "",
    "{off} {v1};",
    "{off} {v2};",
    "{off} {v3};",
    "",
    "Var3={switch_time};",
    "delay1:",
    "Var3=Var3-1;",
    "if (Var3>0)",
    "goto delay1;",
    "",
    "if (Var1==1)",
    "{on} {v1};",
    "",
    "if (Var1==2)",
    "{on} {v2};",
    "",
    "if (Var1==3)",
    "{on} {v3};",
    "",
    "goto loop;",
};

// Lookup tries passed values before these, so a caller can move any threshold.
constexpr TemplateValue kFanCoilThresholds[] = {
    {"v1_lower", "5"},   {"v1_upper", "85"},  {"v2_lower", "90"},
    {"v2_upper", "170"}, {"v3_lower", "175"},
};

// A 1 waits {on_delay} and switches on; any other value waits {off_delay} and switches off.
constexpr Line kDelayOnDelayOffLines[] = {
    "Delay_ON__Delay_OFF:",
    "",
    "if (Param==1)",
    "goto end1;",
    "",
    "{sleep} {off_delay};",
    "{off} {output};",
    "goto end;",
    "",
    "end1:",
    "{sleep} {on_delay};",
    "{on} {output};",
    "",
    "end:",
};

constexpr Line kCascadedOrLines[] = {
    "Cascaded_OR_Sample:",
    "",
    "if (Param==2)",
    "goto OR_true;",
    "if (Param==3)",
    "goto OR_true;",
    "if (Var1!=0)",
    "goto OR_true;",
    "if (Param>=6)",
    "goto OR_true;",
    "",
    "goto OR_false;",
    "",
    "OR_true:",
    "{on} O1;",
    "goto end;",
    "",
    "OR_false:",
    "{off} O1;",
    "",
    "",
    "end:",
};

// The nested ifs make each test guard the next, so AND_true is reached only when all four hold.
constexpr Line kCascadedAndLines[] = {
    "Cascaded_AND_Sample:",
    "",
    "if (Param==2)",
    "if (Param==3)",
    "if (Var1!=0)",
    "if (Param==6)",
    "goto AND_true;",
    "",
    "goto AND_false;",
    "",
    "AND_true:",
    "{on} O1;",
    "goto end;",
    "",
    "AND_false:",
    "{off} O1;",
    "",
    "",
    "end:",
};

// Var1 counts one-second passes while Param is nonzero. Reaching {time} sends a 1 to
// {long_address}; a release before that sends a 1 to {short_address}.
constexpr Line kLongPushShortPushLines[] = {
    "Long_Push__Short_Push:",
    "",
    "Var1=0;",
    "",
    "Loop:",
    "Var1=Var1+1;",
    "{sleep} 1;",
    "if (Var1>={time})",
    "goto LongPush;",
    "if (Param!=0)",
    "goto Loop;",
    "",
    "if (Var1>={time})",
    "goto LongPush;",
    "",
    "ShortPush:",
    "Envia_Telegrama({short_address},DPT1,1,write);",
    "goto end;",
    "",
    "LongPush:",
    "Envia_Telegrama({long_address},DPT1,1,write);",
    "end:",
};

// The three keywords are matched first, so a passed value named on, off or sleep never replaces
// them. Passed values are tried before the template's fixed ones.
std::string_view Lookup(std::string_view name, const ScriptTemplate& script,
                        const ScriptKeywords& keywords, std::span<const TemplateValue> values) {
  if (name == "on") return keywords.on;
  if (name == "off") return keywords.off;
  if (name == "sleep") return keywords.sleep;
  for (const TemplateValue& value : values)
    if (value.name == name) return value.text;
  for (const TemplateValue& value : script.fixed)
    if (value.name == name) return value.text;
  throw std::invalid_argument("script template value missing: " + std::string(name));
}

// Copies the text before each brace pair and replaces the name between the braces: "{on}
// {output};" with Enciende and O1 gives "Enciende O1;". Once no complete pair remains, the rest is
// copied as it stands, so a lone brace stays in the text.
std::string ExpandLine(std::string_view line, const ScriptTemplate& script,
                       const ScriptKeywords& keywords, std::span<const TemplateValue> values) {
  std::string out;
  while (!line.empty()) {
    const std::size_t open = line.find('{');
    const std::size_t close = line.find('}', open);
    if (open == std::string_view::npos || close == std::string_view::npos) break;
    out.append(line.substr(0, open));
    out.append(Lookup(line.substr(open + 1, close - open - 1), script, keywords, values));
    line.remove_prefix(close + 1);
  }
  out.append(line);
  return out;
}

}  // namespace

const ScriptTemplate kStairsLightNoRetrigger{kStairsNoRetriggerLines, {}};
const ScriptTemplate kStairsLightRetrigger{kStairsRetriggerLines, {}};
const ScriptTemplate kIntruderAlarm{kIntruderAlarmLines, {}};
const ScriptTemplate kMovingAverage{kMovingAverageLines, {}};
const ScriptTemplate kCustomFanCoil{kCustomFanCoilLines, kFanCoilThresholds};
const ScriptTemplate kDelayOnDelayOff{kDelayOnDelayOffLines, {}};
const ScriptTemplate kCascadedOrSample{kCascadedOrLines, {}};
const ScriptTemplate kCascadedAndSample{kCascadedAndLines, {}};
const ScriptTemplate kLongPushShortPush{kLongPushShortPushLines, {}};

// Gives one output line per template line, label line included. A missing value throws from the
// first line that names it, and nothing is returned.
std::vector<std::string> Expand(const ScriptTemplate& script, const ScriptKeywords& keywords,
                                std::span<const TemplateValue> values) {
  std::vector<std::string> lines;
  lines.reserve(script.lines.size());
  for (std::string_view line : script.lines)
    lines.push_back(ExpandLine(line, script, keywords, values));
  return lines;
}

}  // namespace project
