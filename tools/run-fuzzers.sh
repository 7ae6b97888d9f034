#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time, starting from its
# seed corpus (fuzz/corpus/<target>), as many at once as there are cores, and fails
# if any of them finds a fault.
#   tools/run-fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
build=${1:?build folder}
seconds=${2:-${FUZZ_SECONDS:-30}}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build"/bin/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets built"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fuzz_one() {
  local target=$1 name corpus
  name=$(basename "$target")
  corpus="$work/$name"
  mkdir -p "$corpus"
  local seeds="$root/fuzz/corpus/${name#fuzz_}"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$work/$name-" "$corpus" >"$work/$name.log" 2>&1
}

echo "fuzzing ${#targets[@]} targets for ${seconds}s each"
failed=0
running=0
declare -A pids
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  pids[$!]=$(basename "$target")
  running=$((running + 1))
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
wait || failed=1
for target in "${targets[@]}"; do
  name=$(basename "$target")
  if grep -qE 'ERROR: (libFuzzer|AddressSanitizer|UndefinedBehaviorSanitizer)|runtime error:|==ERROR' "$work/$name.log" \
      || ! grep -q 'stat::number_of_executed_units' "$work/$name.log"; then
    echo "$name found a fault:"
    tail -n 60 "$work/$name.log"
    failed=1
  else
    echo "$name: $(grep -E 'stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}') runs, clean"
  fi
done
[ "$failed" -eq 0 ] && echo "fuzzing: ${#targets[@]} targets clean"
exit "$failed"
