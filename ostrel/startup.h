// What the entry point hands the windows it creates: the hidden-run flag and the
// program's own path (argv[0]).
#pragma once

#include <string>

struct StartupOptions {
  bool DwMode = false;  // the hidden run ("-dw")
  std::string programPath;
};

// The process's options, set by the entry point before the first form is made.
StartupOptions& Startup();
