// Windows stand-in: a tree of opaque window handles with parent, owner, style,
// visibility and a window procedure, and the messages sent between them. All windows
// live on the GUI thread; PostMessageA may be called from any thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/message_box_flags.h"
#include "platform/win32/show_commands.h"
#include "platform/win32/win_types.h"

struct WindowObject;
using HWND = WindowObject*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using HINSTANCE = void*;

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_USER = 0x0400;

inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

inline constexpr int GWL_STYLE = -16;
inline constexpr int GWLP_USERDATA = -21;

inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_ENABLEDPOPUP = 6;

constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>(value >> 16 & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return WPARAM{low} | WPARAM{high} << 16; }

// A window with the given style: a child of parent when the style has WS_CHILD,
// else a top-level window owned by parent (which may be null). Sends WM_CREATE.
HWND CreateWindowObject(const std::string& caption, DWORD style, HWND parent, WNDPROC procedure);
// Sends WM_DESTROY to the window and then to its children, and frees them.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

HWND GetParent(HWND window);  // the parent of a child window, the owner of a top-level one
// GW_OWNER, GW_CHILD (the first child), GW_HWNDNEXT, GW_ENABLEDPOPUP (an owned window)
HWND GetWindow(HWND window, UINT relation);
LONG GetWindowLongA(HWND window, int index);         // GWL_STYLE
LONG_PTR GetWindowLongPtrA(HWND window, int index);  // GWLP_USERDATA
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
std::string GetWindowCaption(HWND window);

// Shows or hides; WM_SHOWWINDOW is sent only when the visibility changes.
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);

// Calls the window's procedure now; 0 for a window that does not exist.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message for the window's message loop; safe from any thread.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A process-wide message number in 0xC000..0xFFFF for the name (compared without
// regard to case); the same name gives the same number. 0 for an empty name.
UINT RegisterWindowMessageA(LPCSTR name);
