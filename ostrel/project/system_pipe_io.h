// The pipe calls of a real run: the platform's WriteFile, ReadFile and Sleep on
// the program's client handle.
#pragma once

#include "ostrel/project/pipe_link.h"

namespace project {

PipeIo& SystemPipeIo();

}  // namespace project
