// What the project operations need of the main window: its log (Memo1 on the
// Debug page), caption, cursor, progress bar, model selection and message pump.
// The window implements it; tests use a recording stand-in.
#pragma once

#include <string>
#include <string_view>

class MessageLog {
 public:
  virtual void AppendLog(std::string_view line) = 0;

 protected:
  ~MessageLog() = default;
};

class ProjectWindow : public MessageLog {
 public:
  virtual void ClearLog() = 0;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  virtual void Repaint() = 0;
  virtual void PumpMessages() = 0;
  virtual void StepProgress() = 0;
  virtual void SetProgressPosition(int position) = 0;
  // ModelCombo's item index := modelIndex, ModelCombo and its label shown, and
  // the channel combos laid out for that model.
  virtual void ShowModelSelection(int modelIndex) = 0;

 protected:
  ~ProjectWindow() = default;
};
