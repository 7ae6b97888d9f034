// The window's one message box: every box the window shows, the load's and the
// compiler's included, goes through here to the class library's dialog service,
// which tests answer from a script.
#pragma once

#include <string>

#include "platform/win32/message_box_flags.h"

// IDOK, IDCANCEL, IDYES or IDNO, as the user answered.
int WindowMessageBox(const std::string& text, const std::string& caption, unsigned flags);
