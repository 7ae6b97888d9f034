// Frame I/O over SOCK_SEQPACKET sockets.
#include "platform/win32/pipe_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

FrameIo failure() {
  // Every errno other than EAGAIN or EWOULDBLOCK counts as the peer being gone.
  return (errno == EAGAIN || errno == EWOULDBLOCK) ? FrameIo::WouldBlock : FrameIo::Gone;
}

}  // namespace

FrameIo SendFrame(int fd, std::uint8_t type, const void* body, std::size_t size, bool wait) {
  iovec parts[2] = {{&type, 1}, {const_cast<void*>(body), size}};
  msghdr message{};
  message.msg_iov = parts;
  // With an empty body only the type byte goes out, so body may be null when size is 0.
  message.msg_iovlen = size > 0 ? 2 : 1;
  // MSG_NOSIGNAL turns a closed peer into EPIPE, which failure() reports as Gone, instead of
  // raising SIGPIPE.
  int flags = MSG_NOSIGNAL | (wait ? 0 : MSG_DONTWAIT);
  for (;;) {
    if (sendmsg(fd, &message, flags) >= 0) return FrameIo::Done;
    if (errno != EINTR) return failure();
  }
}

FrameIo ReceiveFrame(int fd, std::uint8_t* buffer, std::size_t capacity, std::size_t* length,
                     bool wait) {
  // MSG_TRUNC makes recv return the datagram's full length even when it exceeds capacity; bytes
  // past capacity are discarded.
  int flags = MSG_TRUNC | (wait ? 0 : MSG_DONTWAIT);
  for (;;) {
    ssize_t got = recv(fd, buffer, capacity, flags);
    if (got > 0) {
      *length = static_cast<std::size_t>(got);
      return FrameIo::Done;
    }
    // Both senders always send the type byte, so from them a 0 can only mean the peer has closed.
    if (got == 0) return FrameIo::Gone;
    if (errno != EINTR) return failure();
  }
}

FrameIo PeekFrameType(int fd, std::uint8_t* type) {
  for (;;) {
    // MSG_PEEK leaves the frame queued; one byte is enough to read its type.
    ssize_t got = recv(fd, type, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got > 0) return FrameIo::Done;
    if (got == 0) return FrameIo::Gone;
    if (errno != EINTR) return failure();
  }
}

bool WaitReadable(int fd, int timeoutMs) {
  pollfd entry{fd, POLLIN, 0};
  for (;;) {
    int ready = poll(&entry, 1, timeoutMs);
    // 0 means the timeout ran out, so this returns false; any positive count, including error
    // events on the socket, returns true.
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return true;  // let the following read report the fault
  }
}

bool PeerIsSameUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return credentials.uid == geteuid();
}

void FillSocketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // Copies the terminating NUL as well, relying on the caller's length check.
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
}
