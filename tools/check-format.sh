#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it, and names
# the files. Run `git ls-files '*.cpp' '*.h' | xargs clang-format -i` to format them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
# One clang-format for every file; only a fault costs a run per file, to name them.
if ! clang-format --dry-run --Werror "${files[@]}" >/dev/null 2>&1; then
  unformatted=()
  for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
  done
  echo "not formatted with .clang-format:"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "format: every C++ file follows .clang-format"
