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
  [ ! -e "$build/demo/vespra16.blob" ]; then
  echo "$build holds no complete build (host, plug-in, program and demo project): build it first." >&2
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

# The plug-in's trust walk, over the demo's own way: every folder from / to the
# baggage folder and to the program's real folder belongs to the user or root and
# nobody else may write it (a sticky folder such as /tmp may be passed by a name the
# user or root owns); the baggage folder, the program's folder and the program may be
# written by neither group nor others. A group write is the owner's own when the group
# is the owner's private group: named as the owner, with nobody else in it.
my_uid=$(id -u)

# Why group $2 is not the private group of the account $1 (nothing when it is).
not_private_group() {
  local uid=$1 gid=$2 owner="uid $1" entry name members member other listed=()
  if entry=$(getent passwd "$uid"); then owner=${entry%%:*}; fi
  if ! entry=$(getent group "$gid"); then
    echo "group $gid, which is not $owner's own"
    return
  fi
  name=${entry%%:*}
  members=${entry##*:}
  if [ "$name" != "$owner" ]; then
    echo "group $name, which is not $owner's own"
    return
  fi
  [ -z "$members" ] || IFS=, read -ra listed <<<"$members"
  for member in "${listed[@]}"; do
    if [ "$member" != "$owner" ]; then
      echo "group $name, to which $member belongs too"
      return
    fi
  done
  other=$(getent passwd | awk -F: -v gid="$gid" -v uid="$uid" \
    '$4 == gid && $3 != uid && other == "" { other = $1 } END { print other }')
  [ -z "$other" ] || echo "group $name, to which $other belongs too"
}

refusals=()
mends=()
declare -A judged=()
# Judges $1 as the walk does: "passed" (a folder the walk takes the name $3 from) or
# "end" (the folder or file it ends on).
judge() {
  local path=$1 how=$2 next=${3:-} uid gid mode group why=""
  [ -z "${judged[$how:$path]:-}" ] || return 0
  judged[$how:$path]=1
  read -r uid gid mode < <(stat -c '%u %g %a' -- "$path")
  if [ "$uid" != "$my_uid" ] && [ "$uid" != 0 ]; then
    refusals+=("$path belongs to another user (uid $uid)")
    return
  fi
  mode=$((8#$mode))
  if ((mode & 8#002)); then
    why="may be written by group or others"
  elif ((mode & 8#020)); then
    group=$(not_private_group "$uid" "$gid")
    [ -z "$group" ] || why="may be written by $group"
  fi
  [ -n "$why" ] || return 0
  if [ "$how" = passed ] && ((mode & 8#1000)); then
    local entry_uid
    entry_uid=$(stat -c '%u' -- "$next")
    if [ "$entry_uid" = "$my_uid" ] || [ "$entry_uid" = 0 ]; then return 0; fi
  fi
  refusals+=("$path $why")
  local escaped="'\\''" quoted
  quoted="'${path//\'/$escaped}'"
  if [ "$uid" = "$my_uid" ]; then mends+=("chmod go-w $quoted"); else mends+=("sudo chmod go-w $quoted"); fi
}

# Every folder from / to $1 is passed; $1 is where the walk ends.
judge_way() {
  local folder=/ part next parts
  IFS=/ read -ra parts <<<"${1#/}"
  for part in "${parts[@]}"; do
    next=${folder%/}/$part
    judge "$folder" passed "$next"
    folder=$next
  done
  judge "$1" end
}

judge_way "$baggage"
judge_way "$(dirname "$program")"
judge "$program" end
if [ ${#refusals[@]} -gt 0 ]; then
  echo "The plug-in would not start the program $program:" >&2
  printf '  %s\n' "${refusals[@]}" >&2
  if [ ${#mends[@]} -gt 0 ]; then
    echo "Nobody else may write there once you run:" >&2
    printf '  %s\n' "${mends[@]}" >&2
  fi
  exit 1
fi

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
