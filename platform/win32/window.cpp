// The window tree: creation, destruction, relations, style, visibility and sent
// messages.
#include "platform/win32/window.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/win32/message_loop.h"

// HWND is a pointer to this object. Only a WS_CHILD window has `parent` set and only a top-level
// window has `owner` set, both from CreateWindowObject. `children` keeps creation order, which
// GW_CHILD and GW_HWNDNEXT rely on.
struct WindowObject {
  std::string caption;
  DWORD style;
  HWND parent;  // of a child window
  HWND owner;   // of a top-level window
  WNDPROC procedure;
  LONG_PTR userData = 0;
  std::vector<HWND> children;
};

namespace {
// Every window not yet destroyed. A function-local static exists before its first use. It takes no
// lock, because the header confines windows to the GUI thread.
std::set<HWND>& LiveWindows() {
  static std::set<HWND> windows;
  return windows;
}

// Handles are checked by membership, so a handle that is null, destroyed or unknown is rejected
// before it is dereferenced.
bool IsLive(HWND window) { return window && LiveWindows().count(window) != 0; }
}  // namespace

// The parent must be live, and WS_CHILD needs one. The style is stored without WS_VISIBLE, so the
// later ShowWindow sees a change and sends WM_SHOWWINDOW after WM_CREATE.
HWND CreateWindowObject(const std::string& caption, DWORD style, HWND parent, WNDPROC procedure) {
  if (parent && !IsLive(parent)) return nullptr;
  if ((style & WS_CHILD) && !parent) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  auto* window = new WindowObject{caption,
                                  style & ~WS_VISIBLE,
                                  child ? parent : nullptr,
                                  child ? nullptr : parent,
                                  procedure,
                                  0,
                                  {}};
  // The window joins the live set before WM_CREATE, because SendMessageA and every other call made
  // by the procedure refuse windows that are not live.
  LiveWindows().insert(window);
  if (child) parent->children.push_back(window);
  SendMessageA(window, WM_CREATE, 0, 0);
  if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
  return window;
}

BOOL DestroyWindow(HWND window) {
  if (!IsLive(window)) return FALSE;
  SendMessageA(window, WM_DESTROY, 0, 0);
  // Children go with their parent, owned windows with their owner.
  std::vector<HWND> dependents = window->children;
  // The dependents are copied out first because each recursive call erases itself from `children`
  // and from the live set. A dependent already destroyed by an earlier one's WM_DESTROY handler
  // just returns FALSE.
  for (HWND other : LiveWindows()) {
    if (other->owner == window) dependents.push_back(other);
  }
  for (HWND dependent : dependents) DestroyWindow(dependent);
  // When the parent is the one being destroyed, it is still live here, so the child unlinks itself
  // before the parent is freed.
  if (window->parent && IsLive(window->parent)) std::erase(window->parent->children, window);
  ForgetWindowMessages(window);
  LiveWindows().erase(window);
  delete window;
  return TRUE;
}

BOOL IsWindow(HWND window) { return IsLive(window) ? TRUE : FALSE; }

// A top-level window without an owner gives null.
HWND GetParent(HWND window) {
  if (!IsLive(window)) return nullptr;
  return window->parent ? window->parent : window->owner;
}

HWND GetWindow(HWND window, UINT relation) {
  if (!IsLive(window)) return nullptr;
  switch (relation) {
    case GW_OWNER:
      return window->owner;
    case GW_CHILD:
      return window->children.empty() ? nullptr : window->children.front();
    // Only child windows have siblings. The next sibling is the one created after this one under
    // the same parent, and the last child gives null.
    case GW_HWNDNEXT: {
      if (!window->parent) return nullptr;
      const auto& siblings = window->parent->children;
      const auto found = std::find(siblings.begin(), siblings.end(), window);
      return found + 1 < siblings.end() ? *(found + 1) : nullptr;
    }
    case GW_ENABLEDPOPUP:
      // Returns whichever owned window comes first in the set's address order. Its enabled state
      // is not checked.
      for (HWND other : LiveWindows()) {
        if (other->owner == window) return other;
      }
      return nullptr;
    default:
      return nullptr;
  }
}

LONG GetWindowLongA(HWND window, int index) {
  if (!IsLive(window) || index != GWL_STYLE) return 0;
  // The style is narrowed to a signed 32-bit value, so a WS_POPUP style (0x80000000) comes back
  // negative.
  return static_cast<LONG>(window->style);
}

LONG_PTR GetWindowLongPtrA(HWND window, int index) {
  if (!IsLive(window)) return 0;
  if (index == GWL_STYLE) return static_cast<LONG_PTR>(window->style);
  return index == GWLP_USERDATA ? window->userData : 0;
}

// Only user data can be set, and the previous value is returned. A result of 0 cannot tell a
// refused index from an earlier value of 0.
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  if (!IsLive(window) || index != GWLP_USERDATA) return 0;
  return std::exchange(window->userData, value);
}

std::string GetWindowCaption(HWND window) { return IsLive(window) ? window->caption : ""; }

// Every command other than SW_HIDE shows the window. The style changes before WM_SHOWWINDOW is
// sent, so the procedure sees the new state. For example, SW_SHOW on a hidden window sends wParam
// TRUE and returns FALSE.
BOOL ShowWindow(HWND window, int command) {
  if (!IsLive(window)) return FALSE;
  const bool wasVisible = (window->style & WS_VISIBLE) != 0;
  const bool visible = command != SW_HIDE;
  if (visible != wasVisible) {
    window->style = visible ? window->style | WS_VISIBLE : window->style & ~WS_VISIBLE;
    SendMessageA(window, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  // Only the parent chain is walked, not owners. Every link must be live and carry WS_VISIBLE.
  for (HWND w = window; w; w = w->parent) {
    if (!IsLive(w) || !(w->style & WS_VISIBLE)) return FALSE;
  }
  // A null handle skips the loop and lands here as FALSE.
  return window ? TRUE : FALSE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The call is synchronous. A window without a procedure answers 0.
  if (!IsLive(window) || !window->procedure) return 0;
  return window->procedure(window, message, wParam, lParam);
}

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Names are lowered byte by byte with the current C locale, then numbered by arrival under a
// mutex. For example, "Foo" first gets 0xC000, "FOO" later gets the same 0xC000, and "bar" gets
// 0xC001.
UINT RegisterWindowMessageA(LPCSTR name) {
  if (!name || !*name) return 0;
  static std::mutex mutex;
  static std::map<std::string, UINT> registered;
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::lock_guard lock(mutex);
  // The map size is read before emplace runs. For a name already present the new number is
  // discarded and the stored one returned.
  const auto [entry, added] =
      registered.emplace(key, static_cast<UINT>(0xC000 + registered.size()));
  return entry->second;
}
