#!/usr/bin/env bash
# Installs the Debian packages the tests lack (setup/packages), then builds
# and runs every test: the unit and soak tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzzers for a short run, the unit tests of a
# Release build, then every test of the normal build, the real-driver tests in
# QEMU guests among them (its summary is the last thing printed).
set -euo pipefail
cd "$(dirname "$0")"
source setup/install.sh
installmissing setup/packages build test
jobs=$(nproc)
werror=OFF
[ -n "${CI:-}" ] && werror=ON

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT63_SANITIZE=ON -DKT63_TESTS=ON -DKT63_WERROR=$werror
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

# Release must build as cleanly as the others: its optimiser warns of more.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKT63_TESTS=ON -DKT63_WERROR=$werror
cmake --build build-release -j "$jobs"
ctest --test-dir build-release -L unit -j "$jobs" --output-on-failure

cmake -S . -B build -G Ninja -DKT63_TESTS=ON -DKT63_WERROR=$werror
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
