// Scripts for the pipe peer program (vespra_pipe_peer), which plays one end of the
// pipe in a process of its own: the plug-in's server end or the hidden run's peer
// (role server), or a program that talks to a plug-in (role client, e.g. started by
// the plug-in in place of the configuration program).
//
// One step per line; '#' starts a comment; files are relative to the script's folder.
//   role server|client        which end to play (server by default)
//   pipe <name>               the pipe name (default \\.\pipe\piping)
//   record <file>             server: every message read; client: every reply read
//                             (format of AppendRecordedMessage in pipe_calls.h)
// server:
//   idle-notices off          no idle notices (the hidden run's peer has none)
//   answer <code> <file>...   every message of that code gets these writes, in order
//   answer-once <code> <file>...   the next message of that code only (before `answer`)
//   patience <seconds>        how long to wait for the client to come and go (default 60)
//   The server runs until its client has come and gone, then writes its record; a
//   client still there when the patience runs out fails the run (exit status 1).
// client (steps run in order; the program stops at the first that fails):
//   open <milliseconds>       open the client end, waiting that long for the server
//   send <code> <size>        a zero-filled message of that size with that code
//   send-file <file>          a message with the file's bytes
//   read <size>               one read of that size
//   close                     close the client end
//
// The program takes the script's path as its argument, or from VESPRA_PEER_SCRIPT
// when it has none (the plug-in starts programs without arguments). Exit status 0
// when every step succeeded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/pipe_calls.h"

struct PeerStep {
  std::string verb;
  std::vector<std::string> words;  // the rest of the line
};

struct PeerScript {
  std::string folder;  // where relative file names start
  std::vector<PeerStep> steps;
};

// Reads a script file; throws std::runtime_error with the line on a bad one.
PeerScript LoadPeerScript(const std::string& path);

// Plays the script; returns the process exit status.
int RunPeerScript(const PeerScript& script);

// The peer program beside the running test binary.
std::string PeerProgramPath();
