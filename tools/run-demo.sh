#!/usr/bin/env bash
# Opens the shipped demo project in the stand-in ETS3 host: the host loads the plug-in,
# which starts the configuration window "KNX VESPRA" for the demo device.
#   tools/run-demo.sh BUILD_DIR [ets3host run switches...]
# The build lays out the demo project in BUILD_DIR/demo (project.json and the device
# blob, both written by make_demo_project); it is run on a fresh copy of that in
# BUILD_DIR/demo-project, which a Save writes.
# The plug-in finds the program in "$COMMONPROGRAMFILES/EIBA sc/Baggage/<number>/";
# that folder is made under BUILD_DIR/common-files, holding a link to the built program.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/run-demo.sh BUILD_DIR [ets3host run switches...]}
shift
bin="$build/bin"
if [ ! -x "$bin/ets3host" ] || [ ! -e "$bin/libvantor.so" ] || [ ! -x "$bin/ostrel" ] ||
  [ ! -x "$bin/judge_program" ] ||
  [ ! -e "$build/demo/vespra16.blob" ]; then
  echo "$build holds no complete build (host, plug-in, program, demo project and judge_program): build it first." >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat <<TEXT
No display found: the configuration window needs one (X11 or Wayland).
To run headless, give it a virtual display (Debian package xvfb):
  xvfb-run -a tools/run-demo.sh $build
Without any display nobody could click Save or Cancel; the end-to-end tests
(./setup.sh test) run this same chain on Qt's off-screen platform with a scripted user.
TEXT
  exit 0
fi

baggage_number=${VANTOR_BAGGAGE_NUMBER:-131}
common_files="$(realpath "$build")/common-files"
baggage="$common_files/EIBA sc/Baggage/$baggage_number"
program=$(realpath "$bin/ostrel")
mkdir -p "$baggage"
# The plug-in starts the program only when nobody else may write it or any folder on
# the way to it.
chmod go-w "$common_files" "$common_files/EIBA sc" "$common_files/EIBA sc/Baggage" "$baggage" \
  "$build" "$bin" "$program"
ln -sfn "$program" "$baggage/ostrel"
# A template to start from: the demo device's own configuration, which nobody else may
# change either (the program lists a template others may write as refused).
template="$baggage/Demo device.Tavrintmplt"
[ -e "$template" ] || install -m 0644 "$build/demo/vespra16.blob" "$template"
chmod go-w "$template"
export COMMONPROGRAMFILES="$common_files"

# The plug-in's own walk over the demo's way, before the host: a refusal is told with
# the command that mends it.
"$bin/judge_program" "$baggage/ostrel" || exit 1

project="$build/demo-project"
rm -rf "$project"
cp -r "$build/demo" "$project"

"$bin/ets3host" register "$bin/libvantor.so"
echo "Opening the demo device; Save writes $project, Cancel leaves it as it was."
shown=$("$bin/ets3host" run "$project" --device vespra16 "$@")
echo "$shown"
# A plug-in that could not show the window says why in its trace (for instance that
# another run holds the pipe: give this one a folder of its own in VANTOR_PIPE_DIR).
if [[ $shown == *"Show: 0x8"* ]]; then
  echo "The plug-in did not show the window; its trace says why:" >&2
  grep '^trace: \[' "$project/ets3host.log" | sed 's/^trace: \[[0-9]*\] /  /' >&2 || true
  exit 1
fi
