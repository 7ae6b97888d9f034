// Defaults and environment overrides of the system's settings.
#include "common/settings.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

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

void readBaggageNumber(const EnvironmentLookup& lookup, Settings& settings) {
  auto text = nonEmpty(lookup, "VANTOR_BAGGAGE_NUMBER");
  if (!text) return;
  unsigned value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value > 255) {
    settings.problems.push_back("VANTOR_BAGGAGE_NUMBER must be a number from 0 to 255, not \"" +
                                *text + "\"");
    return;
  }
  settings.baggageNumber = static_cast<std::uint8_t>(value);
}

std::string defaultPipeFolder(const EnvironmentLookup& lookup, std::uint32_t userId) {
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

Settings readProcessSettings() {
  Settings settings = ReadSettings(processEnvironment, static_cast<std::uint32_t>(geteuid()));
  for (const auto& problem : settings.problems)
    std::fprintf(stderr, "settings: %s\n", problem.c_str());
  return settings;
}

}  // namespace

Settings ReadSettings(const EnvironmentLookup& lookup, std::uint32_t userId) {
  Settings settings;
  readBaggageNumber(lookup, settings);
  if (auto code = nonEmpty(lookup, "OSTREL_DEBUG_ACCESS_CODE")) settings.debugAccessCode = *code;
  if (auto endpoint = nonEmpty(lookup, "OSTREL_UPDATE_ENDPOINT")) {
    while (!endpoint->empty() && endpoint->back() == '/') endpoint->pop_back();
    settings.updateEndpoint = *endpoint;
  }
  if (auto key = nonEmpty(lookup, "OSTREL_UPDATE_KEY")) settings.updateVerificationKey = *key;
  settings.pipeFolder =
      nonEmpty(lookup, "VANTOR_PIPE_DIR").value_or(defaultPipeFolder(lookup, userId));
  return settings;
}

Settings CurrentSettings() {
  std::lock_guard lock(settingsMutex());
  auto& cached = cachedSettings();
  if (!cached) cached = readProcessSettings();
  return *cached;
}

void ReloadSettings() {
  std::lock_guard lock(settingsMutex());
  cachedSettings() = readProcessSettings();
}
