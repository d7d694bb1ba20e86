#!/usr/bin/env bash
# Builds kt63soft and starts it; `./run.sh sim` starts kt63soft-sim on the demo
# chip instead. First installs the Debian packages the build lacks (the
# "build" group of setup/packages); builds a Release build of the two
# programs only, without the tests. The program starts in the current
# directory, wherever this script lies.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

case "$#:${1:-}" in
    0:) program=kt63soft ;;
    1:sim) program=kt63soft-sim ;;
    *) echo "usage: $0 [sim]" >&2; exit 2 ;;
esac

source "$root/setup/install.sh"
installmissing "$root/setup/packages" build
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKT63_TESTS=OFF --log-level=WARNING
cmake --build "$root/build" --target kt63soft kt63soft-sim

[ "$program" = kt63soft ] && exec "$root/build/kt63soft"

# A fresh erased chip in the programmer socket at each start (the simulator
# creates it); the shell outlives a Ctrl-C to say where it is.
writer=$root/build/writer.bin
rm -f "$writer"
trap : INT QUIT
status=0
KT63SIM_READER="$root/build/demo-27c32.bin" KT63SIM_WRITER="$writer" "$root/build/kt63soft-sim" || status=$?
[ -e "$writer" ] && echo "${0##*/}: the chip of the programmer socket is in $writer"
exit "$status"
