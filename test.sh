#!/usr/bin/env bash
# Builds and runs every test: the unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the unit and end-to-end tests of the normal
# build (its summary is the last thing printed).
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
werror=OFF
[ -n "${CI:-}" ] && werror=ON

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKT63_SANITIZE=ON -DKT63_WERROR=$werror
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan -L 'unit|soak' -j "$jobs" --output-on-failure

cmake -S . -B build -G Ninja -DKT63_WERROR=$werror
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
