#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it, and names
# the files. Run `git ls-files '*.cpp' '*.h' | xargs clang-format -i` to format them.
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted=()
while IFS= read -r file; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(git ls-files '*.cpp' '*.h')
if [ ${#unformatted[@]} -ne 0 ]; then
  echo "not formatted with .clang-format:"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "format: every C++ file follows .clang-format"
