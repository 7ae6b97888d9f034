// The server end of the pipe: non-blocking, one client, replies only into a
// pending client read.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/pipe.h"
#include "platform/win32/pipe_folder.h"
#include "platform/win32/pipe_frame.h"
#include "platform/win32/pipe_socket.h"
#include "platform/win32/system.h"

namespace {

// What the head of the client's queue holds once its control frames are taken.
enum class Incoming { Message, Nothing, Gone };

// The socket files of the servers alive in this process. A process that ends without
// closing them (a watchdog's quick_exit, an exit with a server open) removes them,
// so that no stale socket stays in the pipe folder.
struct LiveSockets {
  // Guards the set against servers made and destroyed on other threads and against the process-end
  // hook.
  std::mutex mutex;
  std::set<std::string> paths;
};

LiveSockets& liveSockets() {
  static LiveSockets sockets;
  return sockets;
}

void removeLiveSockets() {
  auto& sockets = liveSockets();
  std::lock_guard lock(sockets.mutex);
  for (const std::string& path : sockets.paths) unlink(path.c_str());
}

void addLiveSocket(const std::string& path) {
  auto& sockets = liveSockets();
  // The static's initializer runs once, so the cleanup hook is registered with the first live
  // socket and never again.
  static const bool registered = (RunAtProcessEnd(removeLiveSockets), true);
  (void)registered;
  std::lock_guard lock(sockets.mutex);
  sockets.paths.insert(path);
}

void removeLiveSocket(const std::string& path) {
  auto& sockets = liveSockets();
  std::lock_guard lock(sockets.mutex);
  sockets.paths.erase(path);
  // The file is unlinked even when the path was not in the set.
  unlink(path.c_str());
}

class PipeServer final : public HandleObject {
 public:
  // Takes ownership of both descriptors; the destructor closes them.
  PipeServer(std::string socketPath, int lockFd, int listenFd)
      : socketPath_(std::move(socketPath)),
        lockFd_(lockFd),
        listenFd_(listenFd),
        frame_(PipeFrame::MaxFrame) {
    addLiveSocket(socketPath_);
  }

  ~PipeServer() override {
    // The lock is released last: if it were released earlier, a new server could take the name and
    // bind its socket, and the unlink below would then remove that new socket.
    closeListener();
    if (int fd = connFd_.exchange(-1); fd >= 0) close(fd);
    removeLiveSocket(socketPath_);
    close(lockFd_);
  }

  void shutdown() override {
    // Reads connFd_ without the mutex, which is why it is atomic; after this, a poll in deliver
    // wakes and later frame I/O reports Gone.
    if (int fd = connFd_.load(); fd >= 0) ::shutdown(fd, SHUT_RDWR);
  }

  BOOL connect() {
    std::lock_guard lock(mutex_);
    // A connection is never replaced: once one is taken, this returns ERROR_NO_DATA after the
    // client has gone and ERROR_PIPE_CONNECTED otherwise.
    if (connFd_ >= 0) return fail(peerGone_ ? ERROR_NO_DATA : ERROR_PIPE_CONNECTED);
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // Any accept4 failure, including EAGAIN when no client is queued, reads as
    // ERROR_PIPE_LISTENING.
    if (fd < 0) return fail(ERROR_PIPE_LISTENING);
    if (!PeerIsSameUser(fd)) {
      close(fd);
      return fail(ERROR_ACCESS_DENIED);
    }
    connFd_ = fd;
    // One client only: later ones are refused, and any that queued meanwhile are reset.
    closeListener();
    return TRUE;
  }

  BOOL read(LPVOID buffer, DWORD toRead, DWORD* read) override {
    std::lock_guard lock(mutex_);
    if (BOOL ready = requireClient(); !ready) return ready;
    // Control frames are taken first, so an 'R' frame queued ahead of a message does not hide that
    // message.
    switch (takeControlFrames()) {
      case Incoming::Nothing:
        return fail(ERROR_NO_DATA);
      case Incoming::Gone:
        return fail(ERROR_BROKEN_PIPE);
      case Incoming::Message:
        break;
    }
    std::size_t length = 0;
    if (ReceiveFrame(connFd_, frame_.data(), frame_.size(), &length, false) != FrameIo::Done) {
      return fail(ERROR_BROKEN_PIPE);
    }
    // ReceiveFrame returns Done only for at least 1 byte, so this never underflows; the min clamps
    // the MSG_TRUNC length, so a 70,000-byte datagram yields only the body bytes that fit in
    // frame_.
    std::size_t body = std::min(length, frame_.size()) - PipeFrame::TypeSize;
    std::size_t taken = std::min<std::size_t>(body, toRead);
    std::copy_n(frame_.data() + PipeFrame::TypeSize, taken, static_cast<std::uint8_t*>(buffer));
    // Each message taken clears the recorded read, so a reply needs an 'R' frame that arrives
    // after this message.
    pendingRead_.reset();
    // Only Gone marks the peer gone; the read still succeeds, because the message has been taken.
    if (SendFrame(connFd_, PipeFrame::Ack, nullptr, 0, false) == FrameIo::Gone) peerGone_ = true;
    *read = static_cast<DWORD>(taken);
    return TRUE;
  }

  BOOL write(LPCVOID buffer, DWORD toWrite, DWORD* written) override {
    return deliver(buffer, toWrite, written, kReplyWaitMilliseconds);
  }

  BOOL writeIdleNotice(LPCVOID buffer, DWORD size, DWORD* written) {
    return deliver(buffer, size, written, 0);
  }

  bool peerGone() {
    std::lock_guard lock(mutex_);
    if (connFd_ < 0) return false;
    // takeControlFrames stops at a 'D' frame, so an unread message keeps this false until read
    // takes it.
    return takeControlFrames() == Incoming::Gone;
  }

 private:
  static BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
  }

  BOOL requireClient() {
    if (connFd_ < 0) return fail(ERROR_PIPE_LISTENING);
    // peerGone_ is never cleared, so after it is set every read and write fails at once with
    // ERROR_BROKEN_PIPE.
    if (peerGone_) return fail(ERROR_BROKEN_PIPE);
    return TRUE;
  }

  void closeListener() {
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
  }

  // Takes the 'R' frames (and anything malformed) at the head of the queue, so that
  // pendingRead_ is current, and stops at the first message, which stays queued.
  Incoming takeControlFrames() {
    if (peerGone_) return Incoming::Gone;
    for (;;) {
      std::uint8_t type = 0;
      FrameIo peeked = PeekFrameType(connFd_, &type);
      if (peeked == FrameIo::WouldBlock) return Incoming::Nothing;
      if (peeked == FrameIo::Gone) {
        peerGone_ = true;
        return Incoming::Gone;
      }
      // The message stays queued for read to take.
      if (type == PipeFrame::Data) return Incoming::Message;
      std::size_t length = 0;
      // A failed receive just loops; the next peek then reports the empty queue or the end.
      if (ReceiveFrame(connFd_, frame_.data(), frame_.size(), &length, false) != FrameIo::Done)
        continue;
      // Frames of any other type, or of another length, are consumed and ignored; when several 'R'
      // frames are queued, the last one wins.
      if (type == PipeFrame::ReadPending &&
          length == PipeFrame::TypeSize + PipeFrame::ReadSizeField) {
        const std::uint8_t* size = frame_.data() + PipeFrame::TypeSize;
        // Little-endian: the bytes 00 01 00 00 give 256; the top byte is widened first, so the
        // shift by 24 cannot overflow an int.
        pendingRead_ = static_cast<DWORD>(size[0] | (size[1] << 8) | (size[2] << 16) |
                                          (static_cast<std::uint32_t>(size[3]) << 24));
      }
    }
  }

  // Sends a reply into the pending read, waiting up to waitMs for the client's next
  // frame when none is pending.
  BOOL deliver(LPCVOID buffer, DWORD size, DWORD* written, DWORD waitMs) {
    std::lock_guard lock(mutex_);
    *written = 0;
    if (BOOL ready = requireClient(); !ready) return ready;
    // With waitMs 0 the deadline is already reached, so when no read is pending the first pass
    // fails with ERROR_NO_DATA.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
      Incoming head = takeControlFrames();
      if (head == Incoming::Gone) return fail(ERROR_BROKEN_PIPE);
      if (pendingRead_) break;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      // A queued message ends the wait at once: the reply is dropped whole and the message is left
      // for the next read.
      if (head == Incoming::Message || left.count() <= 0) return fail(ERROR_NO_DATA);
      // duration_cast truncates (1.9 ms left gives 1), so +1 lets the poll reach the deadline; the
      // result is ignored because the loop checks again.
      WaitReadable(connFd_, static_cast<int>(left.count()) + 1);
    }
    // A 500-byte reply into a pending 256-byte read sends 256 bytes, and *written is 256; the
    // other 244 bytes are dropped.
    DWORD cut = std::min(size, *pendingRead_);
    // The read is used up whatever the send returns, so one pending read takes at most one reply.
    pendingRead_.reset();
    switch (SendFrame(connFd_, PipeFrame::Data, buffer, cut, false)) {
      case FrameIo::Done:
        *written = cut;
        return TRUE;
      case FrameIo::WouldBlock:
        // A full send buffer loses the reply; nothing is queued for later.
        return fail(ERROR_NO_DATA);
      case FrameIo::Gone:
        peerGone_ = true;
        return fail(ERROR_BROKEN_PIPE);
    }
    return FALSE;
  }

  std::mutex mutex_;
  std::string socketPath_;
  int lockFd_;
  int listenFd_;
  std::atomic<int> connFd_{-1};
  bool peerGone_ = false;
  std::optional<DWORD> pendingRead_;
  std::vector<std::uint8_t> frame_;
};

// Holds the name for one server at a time; a stale socket of a dead server is replaced.
int lockPipeName(const std::string& socketPath) {
  std::string lockPath = socketPath + ".lock";
  // O_NOFOLLOW makes a symbolic link at the lock path fail, and that failure is reported as
  // ERROR_ACCESS_DENIED.
  int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  // The flock is held as long as lockFd_ stays open, and the kernel drops it when a server dies,
  // so a dead server's name can be taken again.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    SetLastError(ERROR_PIPE_BUSY);
    return -1;
  }
  return fd;
}

int listenAt(const std::string& socketPath) {
  // This runs only after lockPipeName has succeeded, so the file removed belongs to no running
  // server.
  unlink(socketPath.c_str());
  int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return SetLastError(ERROR_NOT_SUPPORTED), -1;
  sockaddr_un address{};
  FillSocketAddress(socketPath, address);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 1) != 0) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  return fd;
}

}  // namespace

HANDLE CreateNamedPipeA(LPCSTR name, DWORD, DWORD pipeMode, DWORD, DWORD, DWORD, DWORD, void*) {
  // Any mode without PIPE_NOWAIT is refused, because the server only ever works without blocking.
  if ((pipeMode & PIPE_NOWAIT) == 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return INVALID_HANDLE_VALUE;
  }
  auto path = PipeSocketPath(name, true);
  if (!path) return INVALID_HANDLE_VALUE;
  int lockFd = lockPipeName(*path);
  if (lockFd < 0) return INVALID_HANDLE_VALUE;
  int listenFd = listenAt(*path);
  if (listenFd < 0) {
    close(lockFd);
    return INVALID_HANDLE_VALUE;
  }
  return RegisterHandle(std::make_shared<PipeServer>(*path, lockFd, listenFd));
}

BOOL ConnectNamedPipe(HANDLE pipe, void*) {
  auto server = LookupHandleAs<PipeServer>(pipe);
  return server ? server->connect() : FALSE;
}

BOOL WriteIdleNotice(HANDLE server, LPCVOID buffer, DWORD size, DWORD* written) {
  DWORD put = 0;
  auto end = LookupHandleAs<PipeServer>(server);
  BOOL ok = end ? end->writeIdleNotice(buffer, size, &put) : FALSE;
  // Unlike the class method, this wrapper accepts a null written.
  if (written != nullptr) *written = put;
  return ok;
}

bool PipePeerGone(HANDLE server) {
  auto end = LookupHandleAs<PipeServer>(server);
  return end && end->peerGone();
}
