// The program's command line: empty for a normal run, "-dw" for the hidden run.
#pragma once

#include <string>
#include <string_view>

namespace session {

inline constexpr std::string_view kHiddenRunSwitch = "-dw";

// The part of the command line after the program name: the arguments joined by
// single blanks, as the system hands the line to a Windows program.
std::string CommandLineArguments(int argc, const char* const* argv);

// Only the exact switch selects the hidden run: no blanks around it, no other case.
bool IsHiddenRun(std::string_view commandLine);

}  // namespace session
