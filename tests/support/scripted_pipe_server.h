// ScriptedPipeServer: a scriptable peer on the server end of the pipe, polling on a
// thread of its own the way the plug-in does, for tests of anything that talks to
// the pipe as its client (the program, the hidden run, the transport itself).
//
//   ScopedPipeFolder folder;                        // a private pipe folder
//   ScriptedPipeServer server;                      // the exchange pipe by default
//   server.answer(CmdGetBlob, {blobMessage});        // every CmdGetBlob gets these writes
//   server.answerOnce(CmdGetListA, {listA});         // used up before the standing answer
//   server.onMessage([](const Bytes& m) { ... });   // replies for codes without a script
//   server.start();                                 // the pipe exists once start() returns
//   ... run the client: a thread of the test, or a child process ...
//   server.waitForMessages(3, std::chrono::seconds(10));
//   server.stop();                                  // or let the destructor do it
//   server.received();                              // every message read, in order
//   server.writes();                                // each reply and what became of it,
//                                                   // and each idle notice a read took
//
// Each poll: accept the client while none is taken, read one message, and either
// write the scripted replies for its code (each written whole, in order, one
// WriteFile each, so each waits for the client's read as the transport does) or,
// on an empty poll, count it; after 101 empty polls in a row every further empty
// poll writes a 30-byte idle notice (byte 0 CmdIdle, bytes 1-29 those of the last
// message read), as the plug-in does. Options turn the notices off for a peer that
// has none (the hidden run's) and set the poll period.
//
// The peer sends reply bytes exactly as the script gives them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/pipe.h"
#include "tests/support/pipe_calls.h"

class ScriptedPipeServer {
 public:
  using Handler = std::function<std::vector<Bytes>(const Bytes& message)>;

  struct Options {
    std::string pipeName = kExchangePipeName;
    bool idleNotices = true;
    std::chrono::milliseconds pollPeriod{1};
  };

  // What became of one write of the peer.
  struct Write {
    Bytes bytes;
    bool idleNotice = false;
    bool delivered = false;
    DWORD deliveredBytes = 0;  // cut to the client's read
  };

  ScriptedPipeServer();
  explicit ScriptedPipeServer(Options options);
  ~ScriptedPipeServer();
  ScriptedPipeServer(const ScriptedPipeServer&) = delete;
  ScriptedPipeServer& operator=(const ScriptedPipeServer&) = delete;

  void answer(std::uint8_t command, std::vector<Bytes> replies);
  void answerOnce(std::uint8_t command, std::vector<Bytes> replies);
  void onMessage(Handler handler);

  // Creates the pipe and starts polling; throws when the pipe cannot be created.
  void start();
  void stop();

  std::vector<Bytes> received() const;
  std::vector<Write> writes() const;
  bool clientGone() const;

  // Waits until `count` messages have been read (or the timeout); true when they have.
  bool waitForMessages(std::size_t count, std::chrono::milliseconds timeout) const;
  // Waits until `count` writes (replies, and idle notices that were taken) are recorded.
  bool waitForWrites(std::size_t count, std::chrono::milliseconds timeout) const;
  // Waits until the client has gone and all its messages are read.
  bool waitUntilClientGone(std::chrono::milliseconds timeout) const;

 private:
  void poll();
  std::vector<Bytes> repliesFor(const Bytes& message);
  void record(Write write);

  Options options_;
  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  std::thread thread_;
  bool stopping_ = false;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::uint8_t, std::vector<Bytes>> standing_;
  std::map<std::uint8_t, std::deque<std::vector<Bytes>>> once_;
  Handler handler_;
  std::vector<Bytes> received_;
  std::vector<Write> writes_;
  bool clientGone_ = false;
};
