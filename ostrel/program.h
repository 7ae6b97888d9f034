// The program's run from its command line: the forms in their fixed order and
// the message loop. `beforeLoop` runs once the forms exist (for test drivers).
#pragma once

#include <functional>

int RunProgram(int argc, char** argv, const std::function<void()>& beforeLoop = {});
