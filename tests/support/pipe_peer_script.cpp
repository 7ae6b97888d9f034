// Reading and playing pipe peer scripts.
#include "tests/support/pipe_peer_script.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tests/support/scripted_pipe_server.h"

namespace {

namespace fs = std::filesystem;

// Verbs and how many words each takes at least.
const std::set<std::pair<std::string, std::size_t>> kVerbs = {
    {"role", 1},      {"pipe", 1},        {"record", 1}, {"idle-notices", 1},
    {"answer", 2},    {"answer-once", 2}, {"open", 1},   {"send", 2},
    {"send-file", 1}, {"read", 1},        {"close", 0},  {"patience", 1},
};

// A verb passes only if it is in the table and has at least its minimum words; extra words are
// allowed.
bool knownVerb(const PeerStep& step) {
  for (const auto& [verb, minimum] : kVerbs) {
    if (verb == step.verb) return step.words.size() >= minimum;
  }
  return false;
}

// Base 0 accepts decimal, "0x" hex and octal with a leading 0: "0x10" is 16 and "010" is 8;
// trailing characters throw, and stoul throws when there are no digits.
unsigned number(const std::string& word) {
  std::size_t used = 0;
  unsigned long value = std::stoul(word, &used, 0);
  if (used != word.size()) throw std::runtime_error("not a number: " + word);
  return static_cast<unsigned>(value);
}

// A name is taken relative to the script's folder.
Bytes fileBytes(const PeerScript& script, const std::string& name) {
  std::ifstream in(fs::path(script.folder) / name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The first step with this verb wins and later ones are ignored; words[0] exists because every
// verb read here needs at least one word.
std::string setting(const PeerScript& script, const std::string& verb,
                    const std::string& fallback) {
  for (const auto& step : script.steps) {
    if (step.verb == verb) return step.words[0];
  }
  return fallback;
}

// An empty result means nothing is recorded.
std::string recordPath(const PeerScript& script) {
  std::string record = setting(script, "record", "");
  return record.empty() ? record : (fs::path(script.folder) / record).string();
}

// All answers are registered before the server starts; each reply file is read now, so a missing
// file throws before the pipe is made.
int runServer(const PeerScript& script) {
  ScriptedPipeServer::Options options;
  options.pipeName = setting(script, "pipe", kExchangePipeName);
  options.idleNotices = setting(script, "idle-notices", "on") != "off";
  ScriptedPipeServer server(options);
  for (const auto& step : script.steps) {
    if (step.verb != "answer" && step.verb != "answer-once") continue;
    std::vector<Bytes> replies;
    for (std::size_t i = 1; i < step.words.size(); ++i)
      replies.push_back(fileBytes(script, step.words[i]));
    // The code keeps only its low 8 bits: 0x1FF becomes 0xFF.
    auto code = static_cast<std::uint8_t>(number(step.words[0]));
    if (step.verb == "answer") {
      server.answer(code, std::move(replies));
    } else {
      server.answerOnce(code, std::move(replies));
    }
  }
  server.start();
  // The patience is in seconds, 60 unless the script sets it.
  const std::chrono::seconds patience(number(setting(script, "patience", "60")));
  const bool clientDone = server.waitUntilClientGone(patience);
  server.stop();
  // Every received message is appended as one record, and only after the server has stopped.
  if (std::string record = recordPath(script); !record.empty()) {
    for (const auto& message : server.received()) AppendRecordedMessage(record, message);
  }
  if (!clientDone) std::cerr << "pipe peer: the client did not finish within the patience\n";
  // 0 when the client went within the patience, 1 otherwise; main turns an exception into 2.
  return clientDone ? 0 : 1;
}

// Steps run in script order and setting verbs are skipped here; a step that needs the handle
// before any "open" runs with INVALID_HANDLE_VALUE and fails in the API call.
int runClient(const PeerScript& script) {
  std::string name = setting(script, "pipe", kExchangePipeName);
  std::string record = recordPath(script);
  HANDLE client = INVALID_HANDLE_VALUE;
  for (const auto& step : script.steps) {
    bool ok = true;
    if (step.verb == "open") {
      client = OpenPipeClient(name.c_str(), number(step.words[0]));
      ok = client != INVALID_HANDLE_VALUE;
    } else if (step.verb == "send") {
      // A zero-filled message of words[1] bytes whose command byte is words[0]; a size of 0 sends
      // an empty write.
      Bytes message(number(step.words[1]), 0);
      if (!message.empty())
        message[PipeOffset::Command] = static_cast<std::uint8_t>(number(step.words[0]));
      ok = ClientWrite(client, message).ok != FALSE;
    } else if (step.verb == "send-file") {
      ok = ClientWrite(client, fileBytes(script, step.words[0])).ok != FALSE;
    } else if (step.verb == "read") {
      ClientResult reply = ClientRead(client, number(step.words[0]));
      ok = reply.ok != FALSE;
      // Only successful reads are recorded, one record each.
      if (ok && !record.empty()) AppendRecordedMessage(record, reply.bytes);
    } else if (step.verb == "close") {
      ok = CloseHandle(client) != FALSE;
      client = INVALID_HANDLE_VALUE;
    }
    if (!ok) {
      std::cerr << "pipe peer: " << step.verb << " failed, error " << GetLastError() << "\n";
      return 1;
    }
  }
  // A handle that no "close" step closed is closed here.
  if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
  return 0;
}

}  // namespace

// '#' starts a comment that runs to the end of the line, blank lines are skipped and words are
// split on whitespace; an unknown verb or missing words throw with path:line.
PeerScript LoadPeerScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the script " + path);
  PeerScript script;
  // The script's folder is where reply files, send files and the record are looked for.
  script.folder = fs::path(path).parent_path().string();
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    PeerStep step;
    if (!(words >> step.verb)) continue;
    for (std::string word; words >> word;) step.words.push_back(word);
    if (!knownVerb(step))
      throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": bad step: " + line);
    script.steps.push_back(std::move(step));
  }
  return script;
}

int RunPeerScript(const PeerScript& script) {
  // The role is server unless the script says exactly "client".
  return setting(script, "role", "server") == "client" ? runClient(script) : runServer(script);
}

std::string PeerProgramPath() {
  // The peer program is looked for next to the running program.
  return (fs::read_symlink("/proc/self/exe").parent_path() / "vespra_pipe_peer").string();
}
