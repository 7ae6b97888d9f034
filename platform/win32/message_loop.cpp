// The message queue and the timers, shared by every window of the process.
#include "platform/win32/message_loop.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// A posted message waiting to be dispatched.
struct QueuedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A repeating timer; due is its next firing time and interval is added to the time it fires at.
struct Timer {
  HWND window;
  UINT_PTR id;
  Clock::duration interval;
  Clock::time_point due;
};

// Shared by all windows; mutex guards messages and timers, and posted wakes a waiting loop when a
// message is posted or a timer set.
struct MessageQueue {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<QueuedMessage> messages;
  std::vector<Timer> timers;
};

MessageQueue& Queue() {
  static MessageQueue queue;
  return queue;
}

// Takes the next message to dispatch, or tells how long to wait for one.
bool TakeNext(MessageQueue& queue, QueuedMessage* next, Clock::time_point* wakeUp) {
  // Posted messages always come before any timer. The caller holds the mutex.
  if (!queue.messages.empty()) {
    *next = queue.messages.front();
    queue.messages.pop_front();
    return true;
  }
  // Only the earliest timer is considered per call; on a tie the first in the vector wins.
  Timer* earliest = nullptr;
  for (Timer& timer : queue.timers) {
    if (!earliest || timer.due < earliest->due) earliest = &timer;
  }
  if (!earliest) {
    *wakeUp = Clock::time_point::max();
    return false;
  }
  const Clock::time_point now = Clock::now();
  if (earliest->due > now) {
    *wakeUp = earliest->due;
    return false;
  }
  // The next due time counts from now, so a late timer fires once, not once per missed period.
  // Example: a 100 ms timer due at t=100 but checked at t=350 fires once and is next due at 450.
  earliest->due = now + earliest->interval;
  *next = {earliest->window, WM_TIMER, earliest->id, 0};
  return true;
}
}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC procedure) {
  // The window must exist and a procedure is refused; an interval of 0 becomes 1 ms.
  if (!IsWindow(window) || procedure) return 0;
  const auto period = std::chrono::milliseconds(interval == 0 ? 1 : interval);
  MessageQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  // Setting the same window and id again replaces the old timer, restarting its period.
  std::erase_if(queue.timers, [&](const Timer& t) { return t.window == window && t.id == id; });
  queue.timers.push_back({window, id, period, Clock::now() + period});
  // Wakes a waiting loop so it recomputes its wake-up time against the new timer.
  queue.posted.notify_all();
  // Id 0 returns 1 so the call does not read as failure, but the timer keeps id 0 and its WM_TIMER
  // carries 0.
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  MessageQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  const auto removed =
      std::erase_if(queue.timers, [&](const Timer& t) { return t.window == window && t.id == id; });
  return removed ? TRUE : FALSE;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only a null window is refused; whether the window still exists is not checked here.
  if (!window) return FALSE;
  MessageQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  queue.messages.push_back({window, message, wParam, lParam});
  queue.posted.notify_all();
  return TRUE;
}

void ForgetWindowMessages(HWND window) {
  MessageQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  std::erase_if(queue.messages, [&](const QueuedMessage& m) { return m.window == window; });
  // Timers go too, so a window that is gone gets no further WM_TIMER.
  std::erase_if(queue.timers, [&](const Timer& t) { return t.window == window; });
}

void RunMessageLoop(const std::function<bool()>& finished) {
  MessageQueue& queue = Queue();
  // finished() is asked once per dispatched message, without the lock; the inner loop below does
  // not return until a message or a due timer is ready.
  while (!finished()) {
    QueuedMessage next{};
    {
      std::unique_lock lock(queue.mutex);
      Clock::time_point wakeUp;
      // A timeout or a spurious wake-up just goes round to TakeNext, which recomputes the wake-up
      // time.
      while (!TakeNext(queue, &next, &wakeUp)) {
        if (wakeUp == Clock::time_point::max()) {
          queue.posted.wait(lock);
        } else {
          queue.posted.wait_until(lock, wakeUp);
        }
      }
    }
    // Dispatched after the lock is released, so a handler may post, set timers or run a nested
    // dialog's loop.
    SendMessageA(next.window, next.message, next.wParam, next.lParam);
  }
}
