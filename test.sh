#!/usr/bin/env bash
# Builds and runs every test: the unit and soak tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, the fuzzers for a short run, then the unit,
# soak and end-to-end tests of the normal build and the real-driver tests in
# QEMU guests (its summary is the last thing printed).
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
werror=OFF
[ -n "${CI:-}" ] && werror=ON

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT63_SANITIZE=ON -DKT63_WERROR=$werror
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan -L 'unit|soak' -j "$jobs" --output-on-failure

# The fuzzers need clang: each runs over its kept regression inputs, then
# searches for a short while.
if command -v clang++ >/dev/null; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKT63_FUZZ=ON
    cmake --build build-fuzz -j "$jobs"
    ctest --test-dir build-fuzz -j "$jobs" --output-on-failure
else
    echo "test.sh: no clang++, the fuzzers are skipped"
fi

cmake -S . -B build -G Ninja -DKT63_WERROR=$werror
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
