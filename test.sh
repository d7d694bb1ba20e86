#!/usr/bin/env bash
# Installs the Debian packages the tests lack (setup/packages), then builds
# and runs every test: the unit and soak tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzzers for a short run, the unit tests of a
# Release build, then every test of the normal build, the real-driver tests in
# QEMU guests among them (its summary is the last thing printed).
# `./test.sh unit` runs only the unit tests of the normal build, and installs
# only what they need: the groups "build" and "unit". Each build is a preset
# of CMakePresets.json, with its own directory and build type.
# JOBS=N: N compilers and N tests at a time, instead of one a processor.
# After each run of ctest, the tests that did not run, each with its reason.
# Started through sudo, it gives what it made in the checkout back to the
# user (SUDO_UID, SUDO_GID).
set -euo pipefail
CDPATH= cd -- "$(dirname -- "$0")"

case "$#:${1:-}" in
    0:) only= ;;
    1:unit) only=unit ;;
    *) echo "usage: $0 [unit]" >&2; exit 2 ;;
esac

jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "${0##*/}: JOBS=$jobs: expected a number of processors" >&2; exit 2; }

source setup/checkout.sh
buildablepath "$(pwd -P)" || exit 1
source setup/install.sh
groups=(build unit)
[ "$only" = unit ] || groups+=(test)
installmissing setup/packages "${groups[@]}"
# Through sudo, what the builds and tests leave here goes back to the user.
source setup/giveback.sh
noteowners "$(pwd -P)"
trap giveback EXIT
source setup/skips.sh
werror=OFF
[ -n "${CI:-}" ] && werror=ON

# stage PRESET [TESTPRESET [TARGET]]: configures and builds PRESET (only
# TARGET, when given), then runs the tests of TESTPRESET, PRESET's own unless
# given; last, the tests that did not run and why.
stage() {
    local report status=0
    report=$(pwd -P)/$([ "$1" = default ] && echo build || echo "build-$1")/Testing/junit.xml
    cmake --preset "$1" -DKT63_WERROR=$werror
    cmake --build --preset "$1" -j "$jobs" ${3:+--target "$3"}
    ctest --preset "${2:-$1}" -j "$jobs" --output-junit "$report" || status=$?
    skipreasons "$report" || status=1
    return "$status"
}

if [ "$only" = unit ]; then
    stage default unit unittests
    exit
fi

stage asan

# The fuzzers need clang: each runs over its kept regression inputs, then
# searches for a short while.
if command -v clang++ >/dev/null; then
    stage fuzz
else
    echo "test.sh: no clang++, the fuzzers are skipped"
fi

# Release must build as cleanly as the others: its optimiser warns of more.
stage release

stage default
