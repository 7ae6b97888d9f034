// Message boxes through a replaceable sink.
#include "platform/win32/message_box.h"

#include <cstdio>
#include <mutex>

namespace {
// The low four bits choose the buttons: MB_YESNO and MB_YESNOCANCEL answer IDYES, every other set
// IDOK.
int FirstButton(UINT flags) {
  switch (flags & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    default:
      return IDOK;
  }
}

int WriteToStderr(const MessageBoxRecord& box) {
  std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
  return FirstButton(box.flags);
}

// Guards only the sink itself: MessageBoxA copies it under the lock and calls the copy unlocked,
// so a sink may show a box or install another sink without deadlock.
std::mutex sinkMutex;
MessageBoxSink& Sink() {
  static MessageBoxSink sink = WriteToStderr;
  return sink;
}
}  // namespace

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
  std::lock_guard lock(sinkMutex);
  if (!sink) sink = WriteToStderr;
  std::swap(Sink(), sink);
  return sink;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  MessageBoxSink sink;
  {
    std::lock_guard lock(sinkMutex);
    sink = Sink();
  }
  // A null text becomes empty and a null caption becomes "Error".
  return sink({owner, text ? text : "", caption ? caption : "Error", type});
}
