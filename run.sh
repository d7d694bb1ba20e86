#!/usr/bin/env bash
# Builds kt63soft and starts it on what this machine has: kt63soft on the
# KT63 where the machine has a parallel port, kt63soft-sim on the demo chip
# where it has none; `./run.sh device` and `./run.sh sim` choose. First
# installs the Debian packages the build lacks (the "build" group of
# setup/packages); builds a Release build of the two programs only, without
# the tests. The program starts in the current directory, wherever this
# script lies.
set -euo pipefail
root=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
me=${0##*/}

source "$root/setup/parport.sh"
chosen=""
case "$#:${1:-}" in
    0:) if port=$(parportof); then program=kt63soft; else program=kt63soft-sim; fi; chosen=$program ;;
    1:device) program=kt63soft ;;
    1:sim) program=kt63soft-sim ;;
    *) echo "usage: $0 [device | sim]" >&2; exit 2 ;;
esac

source "$root/setup/checkout.sh"
buildablepath "$root" || exit 1
source "$root/setup/install.sh"
installmissing "$root/setup/packages" build
source "$root/setup/giveback.sh"
noteowners "$root"

# One ./run.sh sim at a time owns the programmer socket's chip: the lock is
# held by this shell and, through descriptor 9, by the simulator it starts,
# for as long as either runs. A second start leaves that chip alone and
# stops, before it builds anything under the running one.
writer=$root/build/writer.bin
if [ "$program" = kt63soft-sim ]; then
    mkdir -p "$root/build"
    exec 9>> "$root/build/writer.lock"
    if ! flock -n 9; then
        echo "$me: another ./run.sh sim is running: its chip, $writer, is left as it is." >&2
        echo "$me: end that one first, or start build/kt63soft-sim with a KT63SIM_WRITER of your own." >&2
        exit 1
    fi
fi

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKT63_TESTS=OFF --log-level=WARNING
cmake --build "$root/build" --target kt63soft kt63soft-sim
giveback

# The one line before the menu, when the machine chose.
if [ "$chosen" = kt63soft ]; then
    echo "$me: parallel port $port: the KT63 (./run.sh sim: the simulated KT63)"
elif [ "$chosen" = kt63soft-sim ]; then
    echo "$me: no parallel port here: the simulated KT63 (./run.sh device: the KT63)"
fi
[ "$program" = kt63soft ] && exec "$root/build/kt63soft"

# A fresh erased chip in the programmer socket at each start (the simulator
# creates it); the shell outlives a Ctrl-C to say where it is.
rm -f "$writer"
noteowners "$root"
trap : INT QUIT
status=0
KT63SIM_READER="$root/build/demo-27c32.bin" KT63SIM_WRITER="$writer" "$root/build/kt63soft-sim" || status=$?
giveback
[ -e "$writer" ] && echo "$me: the chip of the programmer socket is in $writer"
exit "$status"
