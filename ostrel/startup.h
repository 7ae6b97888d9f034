// What the entry point hands the windows it creates: the program's command line
// (empty for a normal run, "-dw" for the hidden run) and its own path (argv[0]).
#pragma once

#include <string>

struct StartupOptions {
  std::string commandLine;
  std::string programPath;
};

// The process's options, set by the entry point before the first form is made.
StartupOptions& Startup();
