#!/usr/bin/env bash
# Opens the shipped demo project in the stand-in ETS3 host: the host loads the plug-in,
# which starts the configuration window.
#   tools/run-demo.sh BUILD_DIR
set -euo pipefail
build=${1:?build folder}
bin="$build/bin"
if [ ! -x "$bin/ets3host" ] || [ ! -e "$bin/libvantor.so" ] || [ ! -x "$bin/ostrel" ]; then
  echo "Nothing to run yet: the host, the plug-in and the configuration program are not all built."
  exit 0
fi
