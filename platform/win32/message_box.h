// Message boxes that never block: each one goes to a sink, which records it and
// answers. The default sink writes the box to stderr and answers its first button.
#pragma once

#include <functional>
#include <string>

#include "platform/win32/window.h"

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr UINT MB_TASKMODAL = 0x2000;

inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct MessageBoxRecord {
  HWND owner;
  std::string text;
  std::string caption;
  UINT flags;
};

using MessageBoxSink = std::function<int(const MessageBoxRecord&)>;

// Installs a sink (an empty one restores the default) and returns the previous one.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
