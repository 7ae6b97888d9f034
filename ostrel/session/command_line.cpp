// Telling the hidden run from a normal one.
#include "ostrel/session/command_line.h"

namespace session {

std::string CommandLineArguments(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

bool IsHiddenRun(std::string_view commandLine) { return commandLine == kHiddenRunSwitch; }

}  // namespace session
