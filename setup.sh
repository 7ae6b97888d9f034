#!/usr/bin/env bash
# Installs what the build needs (only when something is missing), builds, and runs
# either the main job or the whole test suite.
#   ./setup.sh run    build and open the demo project in the stand-in ETS3 host
#   ./setup.sh test   build once (clang, ASan+UBSan), run every test and each fuzz target
#   ./setup.sh deps   install the packages only
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev lld
  qt6-base-dev libgl-dev libxcb1-dev libjpeg-dev libsodium-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core locales clang-format openssl
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
}

# A German locale (decimal comma) lets the tests show that number texts ignore it.
ensure_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE.utf8$' && return
  sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
}

jobs=$(nproc)

# build PRESET [TARGET...]: everything, or only the targets named.
build() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" ${1:+--target "$@"}
}

run_tests() {
  ./tools/check-format.sh
  # One clang build under ASan+UBSan with warnings as errors serves the suite and the
  # fuzz targets, so the run stays short on a small machine; the ci preset builds the
  # same tests without sanitizers by hand. Each window file is also parsed on its own
  # includes, without the window's precompiled header.
  build asan all ostrel_gui_own_includes
  ctest --preset asan -j "$jobs"
  # Every target for 15 s from its seeds: a smoke run; longer runs are by hand.
  ./tools/run-fuzzers.sh build/asan 15
}

# The run needs the host, the plug-in, the program and the demo project: the
# test suite is not built.
run_main() {
  build default ets3host vantor ostrel demo_project judge_program
  ./tools/run-demo.sh build/default
}

install_missing
ensure_test_locale
case "${1:-test}" in
  deps) ;;
  test) run_tests ;;
  run) run_main ;;
  *) echo "usage: $0 [run|test|deps]" >&2; exit 2 ;;
esac
