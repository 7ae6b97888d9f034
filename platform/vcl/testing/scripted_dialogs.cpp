// Scripted answers for message boxes and file dialogs.
#include "platform/vcl/testing/scripted_dialogs.h"

#include <gtest/gtest.h>

int ScriptedDialogs::MessageBox(const String& text, const String& caption, unsigned flags) {
  log_.push_back({text, caption, flags});
  if (answers_.empty()) {
    ADD_FAILURE() << "Unanswered message box \"" << caption << "\": " << text;
    return IDCANCEL;
  }
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<String> ScriptedDialogs::FileDialog(const FileDialogRequest& request) {
  log_.push_back({request.title, request.save ? "Save" : "Open", 0});
  if (files_.empty()) {
    ADD_FAILURE() << "Unanswered file dialog " << (request.save ? "Save" : "Open") << " \"" << request.title << "\"";
    return std::nullopt;
  }
  std::optional<String> file = files_.front();
  files_.pop_front();
  return file;
}
