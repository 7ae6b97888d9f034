// Scripted answers for message boxes and file dialogs.
#include "platform/vcl/testing/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

// Whether a box with these buttons can give this answer (Escape on a lone OK is OK).
bool CanAnswer(unsigned flags, int answer) {
  // The low four bits of the flags choose the button set; any set not named here accepts only
  // IDOK.
  switch (flags & 0xF) {
    case MB_OKCANCEL:
      return answer == IDOK || answer == IDCANCEL;
    case MB_YESNOCANCEL:
      return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO:
      return answer == IDYES || answer == IDNO;
    default:
      return answer == IDOK;
  }
}

}  // namespace

// The box is logged before any answer is looked up, so Log also holds boxes that had no answer.
// Without an answer the test fails and the box returns IDCANCEL.
int ScriptedDialogs::MessageBox(const String& text, const String& caption, unsigned flags) {
  log_.push_back({text, caption, flags});
  if (answers_.empty()) {
    ADD_FAILURE() << "Unanswered message box \"" << caption << "\": " << text;
    return IDCANCEL;
  }
  int answer = answers_.front();
  answers_.pop_front();
  // An answer the box cannot give fails the test but is still returned, so the code under test
  // runs on.
  if (!CanAnswer(flags, answer))
    ADD_FAILURE() << "The message box \"" << caption << "\" has no button for the answer " << answer
                  << ": " << text;
  return answer;
}

std::optional<String> ScriptedDialogs::FileDialog(const FileDialogRequest& request) {
  // File dialogs are logged with flags 0 and "Save" or "Open" as the caption.
  log_.push_back({request.title, request.save ? "Save" : "Open", 0});
  if (files_.empty()) {
    ADD_FAILURE() << "Unanswered file dialog " << (request.save ? "Save" : "Open") << " \""
                  << request.title << "\"";
    return std::nullopt;
  }
  // A queued nullopt is a cancel the test asked for; an empty queue fails the test instead.
  std::optional<String> file = files_.front();
  files_.pop_front();
  return file;
}
