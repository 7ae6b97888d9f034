// The scriptable server-end peer of the pipe.
#include "tests/support/scripted_pipe_server.h"

#include <stdexcept>

#include "common/pipe_message.h"

namespace {
// Because the check below uses the count from before the increment, the first notice comes on the
// 102nd empty poll in a row (before = 101 > 100).
constexpr std::uint32_t kIdleThreshold = 100;  // empty polls before the first notice
}

ScriptedPipeServer::ScriptedPipeServer() : ScriptedPipeServer(Options{}) {}

ScriptedPipeServer::ScriptedPipeServer(Options options) : options_(std::move(options)) {}

// Stopping here joins the thread before any member it uses is destroyed.
ScriptedPipeServer::~ScriptedPipeServer() { stop(); }

void ScriptedPipeServer::answer(std::uint8_t command, std::vector<Bytes> replies) {
  std::lock_guard lock(mutex_);
  // A later call replaces the earlier standing replies for that code.
  standing_[command] = std::move(replies);
}

void ScriptedPipeServer::answerOnce(std::uint8_t command, std::vector<Bytes> replies) {
  std::lock_guard lock(mutex_);
  // Queued lists are used up one per message, oldest first, ahead of any standing answer.
  once_[command].push_back(std::move(replies));
}

void ScriptedPipeServer::onMessage(Handler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void ScriptedPipeServer::start() {
  // PIPE_NOWAIT makes connecting and reading return at once, so the poll loop can check stopping_
  // on every pass. The pipe allows a single instance.
  pipe_ = CreateNamedPipeA(options_.pipeName.c_str(), PIPE_ACCESS_DUPLEX,
                           PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT, 1, 0, 0, 0, nullptr);
  if (pipe_ == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot create " + options_.pipeName + ": error " +
                             std::to_string(GetLastError()));
  }
  // Reset so that start() works again after stop().
  stopping_ = false;
  thread_ = std::thread([this] { poll(); });
}

void ScriptedPipeServer::stop() {
  // Calling stop() before start(), or a second time, does nothing.
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The thread is joined before the handle is closed, so poll() never uses a closed handle.
  thread_.join();
  CloseHandle(pipe_);
  pipe_ = INVALID_HANDLE_VALUE;
}

std::vector<Bytes> ScriptedPipeServer::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<ScriptedPipeServer::Write> ScriptedPipeServer::writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

bool ScriptedPipeServer::clientGone() const {
  std::lock_guard lock(mutex_);
  return clientGone_;
}

bool ScriptedPipeServer::waitForMessages(std::size_t count,
                                         std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

bool ScriptedPipeServer::waitForWrites(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return writes_.size() >= count; });
}

bool ScriptedPipeServer::waitUntilClientGone(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return clientGone_; });
}

std::vector<Bytes> ScriptedPipeServer::repliesFor(const Bytes& message) {
  std::lock_guard lock(mutex_);
  // Order of choice: a queued once-answer first, then the standing answer, then the handler, else
  // no reply. For example, answerOnce(A, x) and answer(A, y) mean the first A gets x and every
  // later A gets y.
  std::uint8_t command = message.empty() ? 0 : message[PipeOffset::Command];
  if (auto once = once_.find(command); once != once_.end() && !once->second.empty()) {
    auto replies = std::move(once->second.front());
    once->second.pop_front();
    return replies;
  }
  if (auto standing = standing_.find(command); standing != standing_.end()) return standing->second;
  // The handler runs while mutex_ is held. It must therefore not call this server's locking
  // methods, because std::mutex is not recursive.
  if (handler_) return handler_(message);
  return {};
}

void ScriptedPipeServer::record(Write write) {
  std::lock_guard lock(mutex_);
  writes_.push_back(std::move(write));
  changed_.notify_all();
}

void ScriptedPipeServer::poll() {
  PipeMessage buffer;
  std::uint32_t idleCounter = 0;
  bool connected = false;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    // Retried on every pass until a client connects. With PIPE_NOWAIT this returns at once.
    if (!connected) connected = ConnectNamedPipe(pipe_, nullptr) != FALSE;
    DWORD got = 0;
    // One read of up to kPipeMessageSize bytes counts as one message.
    if (ReadFile(pipe_, buffer.data(), kPipeMessageSize, &got, nullptr) && got > 0) {
      idleCounter = 0;
      Bytes message(buffer.data(), buffer.data() + got);
      {
        std::lock_guard lock(mutex_);
        // The message is stored and waiters are woken before any reply is written, so
        // waitForMessages sees it even while a reply write waits on the client.
        received_.push_back(message);
        changed_.notify_all();
      }
      // repliesFor takes the lock itself, which is why it is called outside the block above.
      for (auto& reply : repliesFor(message)) {
        DWORD written = 0;
        BOOL ok =
            WriteFile(pipe_, reply.data(), static_cast<DWORD>(reply.size()), &written, nullptr);
        record({std::move(reply), false, ok != FALSE, written});
      }
    } else {
      // The client is counted as gone only after a read finds nothing. Messages it left in the
      // pipe are therefore read first.
      if (connected && PipePeerGone(pipe_)) {
        std::lock_guard lock(mutex_);
        clientGone_ = true;
        changed_.notify_all();
      }
      std::uint32_t before = idleCounter++;
      if (options_.idleNotices && before > kIdleThreshold) {
        // Only byte 0 is overwritten. The rest of the buffer still holds the last message read,
        // which gives the notice those bytes.
        buffer.setCommand(CmdIdle);
        DWORD written = 0;
        BOOL ok = WriteIdleNotice(pipe_, buffer.data(), kShortMessageSize, &written);
        // Only notices that a write took are recorded.
        if (ok)
          record({Bytes(buffer.data(), buffer.data() + kShortMessageSize), true, true, written});
      }
    }
    Sleep(static_cast<DWORD>(options_.pollPeriod.count()));
  }
}
