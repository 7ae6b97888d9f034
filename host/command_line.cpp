// Reading ets3host's command and its switches.
#include "host/command_line.h"

#include <charconv>

namespace {
// Pairs a switch's text with the bool member of Failures it sets, so one loop can handle every
// switch that takes no value.
struct FlagSwitch {
  const char* name;
  bool Failures::*flag;
};

// The switches that take no value; any other argument after the target must be followed by a
// value.
constexpr FlagSwitch kFlagSwitches[] = {
    {"--fail-ext-read", &Failures::extDataRead},
    {"--ext-read-null", &Failures::extDataNull},
    {"--fail-ext-write", &Failures::extDataWrite},
    {"--no-ext-data", &Failures::noExtData},
    {"--fail-ext-key", &Failures::extDataKey},
    {"--fail-listb-name", &Failures::listBNameFails},
    {"--null-listb-name", &Failures::listBNameNull},
    {"--fail-associations", &Failures::associations},
    {"--fail-group-addresses", &Failures::groupAddresses},
    {"--fail-getappproc", &Failures::getAppProc},
    {"--no-getappproc", &Failures::noAppProc},
    {"--fail-connection-open", &Failures::connectionOpen},
    {"--trace-disabled", &Failures::traceDisabled},
};

// Parses the whole text as a decimal unsigned number within 0..max. Empty text, a sign, trailing
// characters ("12ms") or a value past unsigned range all give nullopt, and so does "90000" with
// max 86400.
std::optional<unsigned> Number(const std::string& text, unsigned max) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}
}  // namespace

std::optional<HostOptions> ParseCommandLine(const std::vector<std::string>& arguments,
                                            std::string* error) {
  // Records the message and yields nullopt, so each check can return fail(...) directly.
  const auto fail = [&](const std::string& what) {
    *error = what;
    return std::nullopt;
  };
  // Every command needs its target, so "register" alone is rejected.
  if (arguments.size() < 2) return fail("missing command or its argument");
  HostOptions options;
  const std::string& command = arguments[0];
  if (command == "register") {
    options.command = HostCommand::Register;
  } else if (command == "unregister") {
    options.command = HostCommand::Unregister;
  } else if (command == "run") {
    options.command = HostCommand::Run;
  } else {
    return fail("unknown command " + command);
  }
  options.target = arguments[1];
  // Register and unregister take exactly the command and the target; switches are only for run.
  if (options.command != HostCommand::Run) {
    if (arguments.size() > 2) return fail("unexpected argument " + arguments[2]);
    return options;
  }
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    bool matched = false;
    for (const FlagSwitch& flag : kFlagSwitches) {
      // The chained assignment sets the failure flag and marks the argument as matched in one
      // step.
      if (name == flag.name) matched = options.failures.*(flag.flag) = true;
    }
    if (matched) continue;
    // A last argument that is not a flag has no value after it, so "--device" at the end fails
    // here.
    if (i + 1 == arguments.size()) return fail("unknown switch or missing value: " + name);
    // Consumes the value, so the loop skips it. Repeating a switch keeps the later value.
    const std::string& value = arguments[++i];
    if (name == "--device") {
      options.device = value;
    } else if (name == "--progid") {
      options.progId = value;
    } else if (name == "--timeout-seconds") {
      const auto seconds = Number(value, 86400);
      // Zero passes Number but is refused, so the range is 1..86400.
      if (!seconds || *seconds == 0) return fail("--timeout-seconds wants 1..86400");
      options.timeoutSeconds = *seconds;
    } else if (name == "--cancel-after-ms" || name == "--close-after-ms") {
      const auto ms = Number(value, 3600000);
      if (!ms) return fail(name + " wants a number of milliseconds");
      (name == "--cancel-after-ms" ? options.failures.cancelAfterMs
                                   : options.failures.closeAfterMs) = *ms;
    } else if (name == "--ext-read-type") {
      // 0xFFFF is the largest value a VARTYPE holds, so the cast below cannot truncate.
      const auto type = Number(value, 0xFFFF);
      if (!type) return fail("--ext-read-type wants a VARIANT type number");
      options.failures.extDataType = static_cast<VARTYPE>(*type);
    } else {
      return fail("unknown switch " + name);
    }
  }
  // Checked after the loop, so --device may appear anywhere among the switches.
  if (options.device.empty()) return fail("run needs --device <id>");
  return options;
}
