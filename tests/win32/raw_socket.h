// Plain SOCK_SEQPACKET ends for tests that play an outside peer of the pipe with
// nothing but the socket calls, byte by byte.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "tests/support/pipe_calls.h"

inline sockaddr_un RawAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

// A socket connected to (connect) or bound at (bind) path, or -1.
inline int RawSocket(const std::string& path, int (*attach)(int, const sockaddr*, socklen_t)) {
  int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  sockaddr_un address = RawAddress(path);
  if (fd >= 0 && attach(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

// Only async-signal-safe calls: usable after fork.
inline int RawConnect(const std::string& path) { return RawSocket(path, connect); }
inline int RawBind(const std::string& path) { return RawSocket(path, bind); }

// One datagram as it came (empty at the end of the connection).
inline Bytes RawReceive(int fd) {
  Bytes frame(kPipeMessageSize + 16);
  ssize_t got = recv(fd, frame.data(), frame.size(), 0);
  frame.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return frame;
}

inline bool RawSend(int fd, const Bytes& frame) {
  return send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(frame.size());
}

// The frame type byte followed by the body.
inline Bytes RawFrame(std::uint8_t type, const Bytes& body) {
  Bytes frame{type};
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}
