// A dialog service for tests: answers come from a queue, every box is logged, and a
// box without an answer fails the test at once instead of waiting for a user.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/vcl/dialogs.h"

struct DialogRecord {
  String text;     // the message, or the file dialog's title
  String caption;  // the caption, or "Open" / "Save" for file dialogs
  unsigned flags = 0;
};

class ScriptedDialogs : public DialogService {
 public:
  // The next message box returns `answer` (IDOK, IDYES, ...).
  void Answer(int answer) { answers_.push_back(answer); }
  // The next file dialog returns `file` (nothing: the user cancels).
  void ChooseFile(std::optional<String> file) { files_.push_back(std::move(file)); }

  const std::vector<DialogRecord>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  size_t PendingAnswers() const { return answers_.size() + files_.size(); }

  int MessageBox(const String& text, const String& caption, unsigned flags) override;
  std::optional<String> FileDialog(const FileDialogRequest& request) override;

 private:
  std::deque<int> answers_;
  std::deque<std::optional<String>> files_;
  std::vector<DialogRecord> log_;
};
