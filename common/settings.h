// The values the system builds in, each overridable from the environment. Both
// deliverables read them here and nowhere else.
//
//   variable                    default
//   VANTOR_BAGGAGE_NUMBER       131 (baggage folder number; also the manufacturer number
//                               written into every module page of the device image)
//   OSTREL_DEBUG_ACCESS_CODE    "QZVK"
//   OSTREL_UPDATE_ENDPOINT      "https://updates.vespra.example"
//   OSTREL_UPDATE_KEY           "" (Ed25519 public key, 64 hex digits; no key: every
//                               downloaded update is refused)
//   VANTOR_PIPE_DIR             $XDG_RUNTIME_DIR/vantor, else /tmp/vantor-<uid>
//   OSTREL_PIPE_GIVE_UP_MS      30000 (the program counts a silent plug-in as gone)
//   OSTREL_HIDDEN_RUN_PIPE_GIVE_UP_MS
//                               600000 (the same for the hidden run's outside peer)
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Settings {
  std::uint8_t baggageNumber = 131;
  std::string debugAccessCode = "QZVK";
  std::string updateEndpoint = "https://updates.vespra.example";
  std::string updateVerificationKey;
  std::string pipeFolder;
  // How long the program's pipe client waits for any frame of a read, or for the
  // acknowledgement of a write, before it takes the peer for gone.
  unsigned pipeGiveUpMs = 30000;
  unsigned hiddenRunPipeGiveUpMs = 600000;
  // One line per environment value that was refused, naming the value used instead.
  std::vector<std::string> problems;
};

// Looks up one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// Builds the settings from defaults and the given environment.
Settings ReadSettings(const EnvironmentLookup& lookup, std::uint32_t userId);

// The process's settings, read from its environment on first use.
Settings CurrentSettings();

// Reads the environment again (a host or a test that changed it before starting a run).
void ReloadSettings();

// Reads the environment without saying what it refused: for a program whose starter
// read the same environment and said so already.
void ReloadSettingsSaidByStarter();
