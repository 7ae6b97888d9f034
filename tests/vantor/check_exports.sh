#!/bin/sh
# Passes when the library defines exactly the four exports of an in-process server.
set -eu
exports=$(nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' ')
expected="DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer "
[ "$exports" = "$expected" ] || { echo "exports: $exports"; exit 1; }
