# How ./run.sh tells whether this machine has a parallel port
# (setup/parport.sh), on stand-ins for the kernel's files: a port a parport
# driver registered, a ppdev node, a region of /proc/ioports named for a
# port, as root reads it and as an ordinary user does; and the machines that
# have none. The real kernel's files are read in the QEMU guests
# (tests/vm/guest.sh).
# $1: the source tree.
set -euo pipefail
source=$(CDPATH= cd -- "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$source/setup/parport.sh"

ioports() { mkdir -p "$1/proc" && printf '%s\n' "${@:2}" > "$1/proc/ioports"; }
# name | how the stand-in is made (in $root) | what parportof prints, or
# "none" where it fails
cases=(
    "nothing at all|:|none"
    "a port the parport driver registered|mkdir -p \$root/proc/sys/dev/parport/parport0 \$root/proc/sys/dev/parport/default|parport0"
    "only the driver's defaults, no port|mkdir -p \$root/proc/sys/dev/parport/default|none"
    "a ppdev node|mkdir -p \$root/dev && : > \$root/dev/parport1|parport1"
    "a node of another name|mkdir -p \$root/dev && : > \$root/dev/parportx|none"
    "a region named for a port, as root reads it|ioports \$root '0000-0cf7 : PCI Bus 0000:00' '  0378-037a : parport0' '  03f8-03ff : serial'|parport0"
    "a card's region, as a user reads it|ioports \$root '  0000-0000 : PCI Bus 0000:00' '    0000-0000 : parport1'|parport1"
    "no region of a port|ioports \$root '  0060-0060 : keyboard' '  0378-037a : 0000:00:1f.0' '  03bc-03be : ide'|none"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name make expected <<< "$row"
    root=$(mktemp -d -p "$work")
    eval "$make"
    got=$(parportof "$root") || got=none
    [ "$got" = "$expected" ] || fail "$name: '$got', expected '$expected'"
done

# This machine as it is: the answer is a port's name or nothing, never an
# error of its own.
status=0
got=$(parportof 2>&1) || status=$?
{ [ "$status" = 0 ] && [[ $got =~ ^parport[0-9]+$ ]]; } || { [ "$status" = 1 ] && [ -z "$got" ]; } \
    || fail "this machine: status $status, '$got'"
echo "parport: ok, this machine: ${got:-no parallel port}"
