// Message boxes that never block: each one goes to a sink, which records it and
// answers. The default sink writes the box to stderr and answers its first button.
#pragma once

#include <functional>
#include <string>

#include "platform/win32/message_box_flags.h"
#include "platform/win32/window.h"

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
