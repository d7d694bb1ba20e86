#!/usr/bin/env bash
# Builds kt63soft and starts it; `./run.sh sim` starts kt63soft-sim on the demo
# chip instead. First installs the Debian packages the build lacks (the
# "build" group of setup/packages); builds a Release build of the two
# programs only, without the tests. The program starts in the current
# directory, wherever this script lies.
set -euo pipefail
root=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)

case "$#:${1:-}" in
    0:) program=kt63soft ;;
    1:sim) program=kt63soft-sim ;;
    *) echo "usage: $0 [sim]" >&2; exit 2 ;;
esac

source "$root/setup/checkout.sh"
buildablepath "$root" || exit 1
source "$root/setup/install.sh"
installmissing "$root/setup/packages" build

# One ./run.sh sim at a time owns the programmer socket's chip: the lock is
# held by this shell and, through descriptor 9, by the simulator it starts,
# for as long as either runs. A second start leaves that chip alone and
# stops, before it builds anything under the running one.
writer=$root/build/writer.bin
if [ "$program" = kt63soft-sim ]; then
    mkdir -p "$root/build"
    exec 9>> "$root/build/writer.lock"
    if ! flock -n 9; then
        echo "${0##*/}: another ./run.sh sim is running: its chip, $writer, is left as it is." >&2
        echo "${0##*/}: end that one first, or start build/kt63soft-sim with a KT63SIM_WRITER of your own." >&2
        exit 1
    fi
fi

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKT63_TESTS=OFF --log-level=WARNING
cmake --build "$root/build" --target kt63soft kt63soft-sim

[ "$program" = kt63soft ] && exec "$root/build/kt63soft"

# A fresh erased chip in the programmer socket at each start (the simulator
# creates it); the shell outlives a Ctrl-C to say where it is.
rm -f "$writer"
trap : INT QUIT
status=0
KT63SIM_READER="$root/build/demo-27c32.bin" KT63SIM_WRITER="$writer" "$root/build/kt63soft-sim" || status=$?
[ -e "$writer" ] && echo "${0##*/}: the chip of the programmer socket is in $writer"
exit "$status"
