// Message boxes through the application's dialogs.
#include "ostrel/window/message_box.h"

#include "platform/vcl/vcl.h"

int WindowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return Application->MessageBox(text, caption, flags);
}
