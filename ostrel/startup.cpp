// The process-wide start-up options.
#include "ostrel/startup.h"

StartupOptions& Startup() {
  static StartupOptions options;
  return options;
}
