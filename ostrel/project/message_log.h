// Where the project operations write what happened: Memo1 on the window's Debug
// page in a run, a recording stand-in in tests.
#pragma once

#include <string_view>

namespace project {

class MessageLog {
 public:
  virtual void AppendLog(std::string_view line) = 0;

 protected:
  ~MessageLog() = default;
};

}  // namespace project
