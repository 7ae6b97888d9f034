// The client end of the pipe: blocking writes that return once the server has read
// the message, blocking reads that return one server write, and both giving up on a
// server that stays silent for the give-up time.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "common/settings.h"
#include "platform/win32/pipe.h"
#include "platform/win32/pipe_folder.h"
#include "platform/win32/pipe_frame.h"
#include "platform/win32/pipe_socket.h"

namespace {

// 0: the settings' give-up time.
std::atomic<DWORD> giveUpMs{0};

std::chrono::milliseconds GiveUpTime() {
  const DWORD set = giveUpMs.load();
  return std::chrono::milliseconds(set ? set : CurrentSettings().pipeGiveUpMs);
}

class PipeClient final : public HandleObject {
 public:
  explicit PipeClient(int fd) : fd_(fd), frame_(PipeFrame::MaxFrame) {}
  ~PipeClient() override { close(fd_); }

  void shutdown() override { ::shutdown(fd_, SHUT_RDWR); }

  BOOL write(LPCVOID buffer, DWORD toWrite, DWORD* written) override {
    if (toWrite > PipeFrame::MaxBody) return fail(ERROR_INVALID_PARAMETER);
    if (gone_ || SendFrame(fd_, PipeFrame::Data, buffer, toWrite, true) != FrameIo::Done)
      return broken();
    std::size_t length = 0;
    if (!receive(PipeFrame::Ack, &length)) return broken();
    *written = toWrite;
    return TRUE;
  }

  BOOL read(LPVOID buffer, DWORD toRead, DWORD* read) override {
    std::uint8_t size[PipeFrame::ReadSizeField] = {
        static_cast<std::uint8_t>(toRead), static_cast<std::uint8_t>(toRead >> 8),
        static_cast<std::uint8_t>(toRead >> 16), static_cast<std::uint8_t>(toRead >> 24)};
    if (gone_ || SendFrame(fd_, PipeFrame::ReadPending, size, sizeof size, true) != FrameIo::Done)
      return broken();
    std::size_t length = 0;
    if (!receive(PipeFrame::Data, &length)) return broken();
    std::size_t body = std::min(length, frame_.size()) - PipeFrame::TypeSize;
    std::size_t taken = std::min<std::size_t>(body, toRead);
    std::copy_n(frame_.data() + PipeFrame::TypeSize, taken, static_cast<std::uint8_t*>(buffer));
    *read = static_cast<DWORD>(taken);
    return TRUE;
  }

 private:
  static BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
  }

  BOOL broken() {
    gone_ = true;
    return fail(ERROR_BROKEN_PIPE);
  }

  // Waits for the next frame of the given type; frames of other types are out of
  // turn and skipped. A live server answers a pending read at least with an idle
  // notice, so nothing within the give-up time means it is gone.
  bool receive(std::uint8_t type, std::size_t* length) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + GiveUpTime();
    for (;;) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0 || !WaitReadable(fd_, static_cast<int>(left.count()))) return false;
      if (ReceiveFrame(fd_, frame_.data(), frame_.size(), length, true) != FrameIo::Done)
        return false;
      if (frame_[0] == type) return true;
    }
  }

  int fd_;
  bool gone_ = false;
  std::vector<std::uint8_t> frame_;
};

DWORD connectError(int error) {
  if (error == ENOENT) return ERROR_FILE_NOT_FOUND;
  if (error == ECONNREFUSED || error == EAGAIN) return ERROR_PIPE_BUSY;
  return ERROR_ACCESS_DENIED;
}

// One attempt to connect; the fd, or -1 with the Win32 error set.
int connectOnce(const std::string& socketPath) {
  // Connect without waiting (a full backlog would block us), then block for frames.
  int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return SetLastError(ERROR_NOT_SUPPORTED), -1;
  sockaddr_un address{};
  FillSocketAddress(socketPath, address);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    SetLastError(connectError(errno));
    close(fd);
    return -1;
  }
  if (!PeerIsSameUser(fd)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  return fd;
}

}  // namespace

HANDLE OpenPipeClient(LPCSTR name, DWORD waitMilliseconds) {
  constexpr auto kRetryPause = std::chrono::milliseconds(5);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    auto path = PipeSocketPath(name, false);
    // A foreign or open folder, or a bad name, will not mend itself by waiting.
    bool worthWaiting = path || GetLastError() == ERROR_PATH_NOT_FOUND;
    if (path) {
      if (int fd = connectOnce(*path); fd >= 0)
        return RegisterHandle(std::make_shared<PipeClient>(fd));
      worthWaiting = GetLastError() != ERROR_ACCESS_DENIED;
    }
    if (!worthWaiting || std::chrono::steady_clock::now() + kRetryPause > deadline) {
      if (GetLastError() == ERROR_PATH_NOT_FOUND) SetLastError(ERROR_FILE_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
    std::this_thread::sleep_for(kRetryPause);
  }
}

void SetPipeClientGiveUp(DWORD milliseconds) { giveUpMs = milliseconds; }

HANDLE CreateFileA(LPCSTR name, DWORD, DWORD, void*, DWORD, DWORD, HANDLE) {
  return OpenPipeClient(name, 0);
}
