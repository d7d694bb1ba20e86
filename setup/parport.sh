# Sourced by run.sh: parportof [ROOT] prints the name of a parallel port this
# machine has, and fails where it has none: a port that a parport driver
# registered (/proc/sys/dev/parport/parportN), a ppdev node (/dev/parportN),
# or a region of /proc/ioports that names one (parport0, as parport_pc names
# its own; an ordinary user reads the addresses as 0000-0000, the names as
# they are). ROOT stands in for / in the tests. Plain sh, for busybox too.
parportof() {
    local root=${1:-} f
    for f in "$root"/proc/sys/dev/parport/parport[0-9]* "$root"/dev/parport[0-9]*; do
        [ -e "$f" ] && { echo "${f##*/}"; return 0; }
    done
    [ -r "$root/proc/ioports" ] || return 1
    awk '$1 ~ /^[0-9a-fA-F]+-[0-9a-fA-F]+$/ && $2 == ":" && $3 ~ /^parport/ { print $3; found = 1; exit }
         END { exit !found }' "$root/proc/ioports"
}
