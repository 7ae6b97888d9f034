// Defaults and environment overrides of the system's settings.
#include "common/settings.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// Treats a variable that is set but empty as unset, so an empty value never replaces a default.
std::optional<std::string> nonEmpty(const EnvironmentLookup& lookup, const char* name) {
  auto value = lookup(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

std::optional<std::string> processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// A whole decimal number from min to max; the value in use stays otherwise (with a
// problem when the variable was set).
template <typename Number>
void readNumber(const EnvironmentLookup& lookup, const char* name, unsigned min, unsigned max,
                Number& value, Settings& settings) {
  auto text = nonEmpty(lookup, name);
  if (!text) return;
  unsigned number = 0;
  // `from_chars` into an unsigned takes no sign, space or prefix, and reports a value too large
  // for unsigned as an error.
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  // Trailing text, a parse error or an out-of-range number keeps the current value. For example,
  // "300" for VANTOR_BAGGAGE_NUMBER (0 to 255) records "...not \"300\"; 131 is used".
  if (error != std::errc() || end != text->data() + text->size() || number < min || number > max) {
    settings.problems.push_back(std::string(name) + " must be a number from " +
                                std::to_string(min) + " to " + std::to_string(max) + ", not \"" +
                                *text + "\"; " + std::to_string(value) + " is used");
    return;
  }
  value = static_cast<Number>(number);
}

std::string defaultPipeFolder(const EnvironmentLookup& lookup, std::uint32_t userId) {
  // XDG_RUNTIME_DIR is used only when non-empty; otherwise the effective user id keeps each user's
  // folder apart.
  if (auto runtime = nonEmpty(lookup, "XDG_RUNTIME_DIR")) return *runtime + "/vantor";
  return "/tmp/vantor-" + std::to_string(userId);
}

std::mutex& settingsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<Settings>& cachedSettings() {
  static std::optional<Settings> settings;
  return settings;
}

Settings readProcessSettings(bool sayProblems) {
  // The effective user id names the fallback pipe folder.
  Settings settings = ReadSettings(processEnvironment, static_cast<std::uint32_t>(geteuid()));
  if (sayProblems) {
    for (const auto& problem : settings.problems)
      std::fprintf(stderr, "settings: %s\n", problem.c_str());
  }
  return settings;
}

}  // namespace

Settings ReadSettings(const EnvironmentLookup& lookup, std::uint32_t userId) {
  Settings settings;
  readNumber(lookup, "VANTOR_BAGGAGE_NUMBER", 0, 255, settings.baggageNumber, settings);
  if (auto code = nonEmpty(lookup, "OSTREL_DEBUG_ACCESS_CODE")) settings.debugAccessCode = *code;
  if (auto endpoint = nonEmpty(lookup, "OSTREL_UPDATE_ENDPOINT")) {
    while (!endpoint->empty() && endpoint->back() == '/') endpoint->pop_back();
    settings.updateEndpoint = *endpoint;
  }
  if (auto key = nonEmpty(lookup, "OSTREL_UPDATE_KEY")) settings.updateVerificationKey = *key;
  // `value_or` builds the default folder even when VANTOR_PIPE_DIR is set; the result is simply
  // unused.
  settings.pipeFolder =
      nonEmpty(lookup, "VANTOR_PIPE_DIR").value_or(defaultPipeFolder(lookup, userId));
  // 86,400,000 ms, one day, which fits in unsigned.
  constexpr unsigned kMaxGiveUpMs = 24 * 60 * 60 * 1000;
  readNumber(lookup, "OSTREL_PIPE_GIVE_UP_MS", 1, kMaxGiveUpMs, settings.pipeGiveUpMs, settings);
  readNumber(lookup, "OSTREL_HIDDEN_RUN_PIPE_GIVE_UP_MS", 1, kMaxGiveUpMs,
             settings.hiddenRunPipeGiveUpMs, settings);
  return settings;
}

// Reads the environment once under the lock. Each caller gets its own copy, so later reloads don't
// change settings already handed out.
Settings CurrentSettings() {
  std::lock_guard lock(settingsMutex());
  auto& cached = cachedSettings();
  if (!cached) cached = readProcessSettings(true);
  return *cached;
}

// Replaces the cache even if it was never read, and prints the problems again.
void ReloadSettings() {
  std::lock_guard lock(settingsMutex());
  cachedSettings() = readProcessSettings(true);
}

void ReloadSettingsSaidByStarter() {
  std::lock_guard lock(settingsMutex());
  cachedSettings() = readProcessSettings(false);
}
