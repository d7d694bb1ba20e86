#!/usr/bin/env bash
# kt63soft's real port back ends (ppdev, direct I/O) against Linux's own
# drivers: QEMU guests with a PC parallel port at 0x378, or a card's at
# 0xd010, and Debian's kernel and modules, one guest per case, run side by
# side. Each case feeds kt63soft a key stream, and QEMU's trace of the port
# during the program's run is compared with kt63soft-sim's trace of the same
# keys on the same base (a --port=/dev/parportN exists in the guest only:
# there kt63soft-sim, given that --port, must trace the same too): reads by
# address and order (their values come from QEMU's model), writes by value.
# Under ppdev only bits 0 to 3 of control are compared (the kernel keeps bit
# 4, the port's interrupt enable) and the two control writes of the claim's
# state restore are allowed first.
# Usage: vm_test.sh KT63SOFT KT63SOFT-SIM PORTHOLDER [PARALLEL], PORTHOLDER
# being another program that holds the port, PARALLEL the guests and simulator
# runs at a time (6). Where no guest can boot it says why in one line and
# ends with status 77 (skipped).
# KT63_VM_CASES="NAME ..." runs only the cases named.
set -euo pipefail
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
program=$(readlink -f "$1")
sim=$(readlink -f "$2")
holder=$(readlink -f "$3")
parallel=${4:-6}
# No more guests than processors: on a small machine more would only share
# them and risk their time-outs.
(( $(nproc) < parallel )) && parallel=$(nproc)

skip() { echo "vm: skipped: $*"; exit 77; }
chosen() { [ -z "${KT63_VM_CASES:-}" ] || [[ " $KT63_VM_CASES " == *" $name "* ]]; }

command -v qemu-system-x86_64 >/dev/null || skip "no qemu-system-x86_64 (Debian package qemu-system-x86)"
busybox=$(command -v busybox) || skip "no busybox (Debian package busybox-static)"
ldd "$busybox" >/dev/null 2>&1 && skip "$busybox is not static (Debian package busybox-static)"
work=$(mktemp -d)
kept=0
# Guests still running when the test is stopped go with it.
trap 'kill $(jobs -p) 2>/dev/null || true; [ $kept = 1 ] || rm -rf "$work"' EXIT
kernel=$("$here/fetchkernel.sh" 2> "$work/fetch.err") || skip "no kernel for the guests: $(sed 's/^fetchkernel: //' "$work/fetch.err" | head -n 1)"

# Key streams, each a whole path through the program. path: the port test,
# a 27c32 read, a load (confirmed over the image read), the 16 bytes loaded
# programmed into a 27c32, quit. unavailable: the same steps on a port that
# cannot be driven, each message answered with a key. noport: that, on port 3.
printf '4T 05O1OOO 2OOsmall.bin\r 6O1OOOOG 0' > "$work/path.keys"
printf '4T 05O1OOO 2OOlong.bin\r 6O1OOOOG 0' > "$work/long.keys"
printf '4T 05 2Osmall.bin\r 6 0' > "$work/unavailable.keys"
printf '43T 05 2Osmall.bin\r 6 0' > "$work/noport.keys"
head -c 16 /dev/urandom > "$work/small.bin"
# Long enough (12 s of pulses) for a second instance to try every step.
head -c 240 /dev/urandom > "$work/long.bin"

# Modules in load order; irq: the port's interrupt, none as parport_pc's
# irq=none (which a card's base needs, to be given to parport_pc); user: ana
# is in lp, bob is not; run: see guest.sh (holds lets the first take the port
# test, 4 keys, before the second runs; a second instance runs the
# unavailable stream; held: another program holds the port, alone or
# shared); expected: the simulator's trace whole, its start up to SIGTERM
# (prefix), or no access and the message with that reason (listed and
# nodriver: no port at the base, with the system's ports, or none); io: the
# port's base; port: kt63soft's --port, - for none. The longest first.
pc=parport,parport_pc
# name       modules         irq  user run      keys         expected io     port
cases=(
  "programs     $pc,lp,ppdev    7    root programs long.keys    trace 0x378 -"
  "cardppdev    $pc,ppdev       none ana  once     path.keys    trace 0xd010 /dev/parport0"
  "holds        $pc,ppdev       7    root holds    path.keys    trace 0x378 -"
  "ppdevroot    $pc,ppdev       7    root once     path.keys    trace 0x378 -"
  "ppdevlp      $pc,ppdev       7    ana  once     path.keys    trace 0x378 -"
  "ppdevprinter $pc,lp,ppdev    7    root once     path.keys    trace 0x378 -"
  "ppdevnoirq   $pc,ppdev       none root once     path.keys    trace 0x378 -"
  "directbare   none            7    root once     path.keys    trace 0x378 -"
  "directpc     $pc             7    root once     path.keys    trace 0x378 -"
  "refused      $pc,ppdev       7    bob  once     unavailable.keys denied 0x378 -"
  "noport       $pc,ppdev       7    ana  once     noport.keys  nodevice 0x378 -"
  "heldalone    $pc,ppdev       7    ana  heldalone unavailable.keys busy 0x378 -"
  "heldshared   $pc,lp,ppdev    7    ana  heldshared unavailable.keys busy 0x378 -"
  "termppdev    $pc,ppdev       7    root sigterm  path.keys    prefix 0x378 -"
  "termdirect   none            7    root sigterm  path.keys    prefix 0x378 -"
  "carddirect   none            none root once     path.keys    trace 0xd010 0xD010"
  "cardlisted   $pc,ppdev       none ana  once     unavailable.keys listed 0xd010 -"
  "nodriver     none            7    ana  once     unavailable.keys nodriver 0x378 -"
)

# The reason lines of the unavailable-port message, and the line that says
# which ports the system has.
nodevice="    aucun port parrallèle n'est connu du système à cette adresse."
declare -A reason=(
  [denied]="    le système en refuse l'accès à ce compte."
  [nodevice]=$nodevice [listed]=$nodevice [nodriver]=$nodevice
  [busy]="    il est utilisé par un autre programme."
)
declare -A ports=(
  [listed]="    Ports parallèles de ce système : /dev/parport0 (&hD010)"
  [nodriver]="    Le système ne connaît aucun port parallèle : aucun pilote n'en a trouvé,"
)

# The --port of the simulator's run for a case: the port's base, which is
# where the case's device or address puts it in the guest; one run serves
# both ways to a card.
simport() { [ "$port" = - ] && echo - || echo "$io"; }

"$here/initramfs.sh" "$work/initrd.gz" "$kernel" "$here/guest.sh" "$program" "$sim" "$holder" -- \
    "$work"/*.keys "$work/small.bin" "$work/long.bin"

# The simulator's trace of a key stream with a --port (- for none), in a
# directory of its own.
simulate() {
    local d=$work/sim-${1%.keys}$2 arg=()
    [ "$2" = - ] || arg=("--port=$2")
    mkdir "$d"
    cp "$work/small.bin" "$work/long.bin" "$d/"
    (cd "$d" && KT63SIM_TRACE="$d/trace" KT63SIM_WRITER="$d/chip.bin" "$sim" "${arg[@]}" < "$work/$1" > "$d/out" 2>&1)
}

# guest NAME IOBASE WORDS...: boots a guest with its port at IOBASE on the
# case's words and waits for it to power off; gives up when it does not
# reach /init in a minute, or does not end in four.
guest() {
    local name=$1 iobase=$2 i
    shift 2
    qemu-system-x86_64 -accel tcg -smp 1 -m 256 -nographic -monitor none -no-reboot \
        -serial "file:$work/$name.console" -parallel none \
        -chardev null,id=lpt0 -device isa-parallel,chardev=lpt0,iobase="$iobase",irq=7 \
        -trace 'parallel_ioport_*' -D "$work/$name.trace" \
        -kernel "$kernel/vmlinuz" -initrd "$work/initrd.gz" \
        -append "console=ttyS0 loglevel=4 rdinit=/init panic=-1 $*" < /dev/null > "$work/$name.qemu" 2>&1 &
    local pid=$!
    trap 'kill $pid 2>/dev/null; exit 1' TERM
    for (( i = 0; i < 2400; i++ )); do
        kill -0 $pid 2>/dev/null || break
        if (( i == 600 )) && ! grep -qa '@@init' "$work/$name.console" 2>/dev/null; then break; fi
        sleep 0.1
    done
    kill $pid 2>/dev/null && echo "guest $name stopped after $(( i / 10 )) s" >> "$work/$name.qemu"
    wait $pid 2>/dev/null || true
}

started=$SECONDS
guests=0
# The simulator's runs that the cases chosen compare with.
declare -A references=()
for c in "${cases[@]}"; do
    read -r name mods irq user run keys expected io port <<< "$c"
    chosen || continue
    [ "$expected" = trace ] || [ "$expected" = prefix ] || continue
    references[$keys $(simport)]=1
done
for r in "${!references[@]}"; do simulate $r & done
for c in "${cases[@]}"; do
    read -r name mods irq user run keys expected io port <<< "$c"
    chosen || continue
    while [ "$(jobs -rp | wc -l)" -ge $parallel ]; do wait -n || true; done
    vmsim=0
    [[ $port == /dev/* ]] && vmsim=1
    guest "$name" "$io" vmmods="$mods" vmirq="$irq" vmuser="$user" vmrun="$run" vmkeys="$keys" vmsplit=4 \
        vmio="$io" vmport="$port" vmsim=$vmsim &
    guests=$(( guests + 1 ))
done
wait

# What a guest reports: the lines between @@NAME and @@end, without the
# console's carriage returns.
section() { tr -d '\r' < "$work/$1.console" | awk -v s="@@$2" '$0 == "@@end" { on = 0 } on { print } $0 == s { on = 1 }'; }
said() { tr -d '\r' < "$work/$1.console" | sed -n "s/^@@$2 //p" | head -n 1; }

# An awk function: a hexadecimal number, with or without 0x, to its value.
awkhex='function hex(s,   n, i) { s = tolower(s); sub(/^0x/, "", s)
            for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
            return n }'

# The port's accesses between the two marks (reads of offsets 5 to 7), in
# KT63SIM_TRACE's form; QEMU gives offsets from the port's base, $2.
body() {
    awk -v base=$(( $2 )) "$awkhex"'
         / addr 0x05 / { marks++; next }
         / addr 0x0[67] / { next }
         marks == 1 && /^parallel_ioport_(read|write) / {
             printf "%s %x %x\n", ($1 ~ /write/ ? "W" : "R"), hex($5) + base, hex($7) }' "$1"
}

# A trace as compared: reads by address, control (at base $3 + 2) on the
# bits given (15 or 255); under ppdev (15) without the claim's own writes at
# its start.
compared() {
    awk -v mask="$2" -v control="$(printf '%x' $(( $3 + 2 )))" "$awkhex"'
         $1 == "R" { print "R", $2; started = 1; next }
         $2 == control { v = hex($3); if (mask == 15) v = v % 16
                       if (mask == 15 && !started && v == 12 && claim++ < 2) next
                       printf "W %s %x\n", control, v; started = 1; next }
         { print; started = 1 }' "$1"
}

failures=0
fail() { echo "FAIL: $name: $*"; failures=$(( failures + 1 )); }
count() { grep -cxF -- "$1" "$2" || true; }

# The whole run, access for access the simulator's; on a card, the port
# table showed it.
checktrace() {
    [ "$(said "$name" status1)" = 0 ] || fail "exit status $(said "$name" status1)"
    grep -qF "GRAVURE terminée !" "$work/$name.out1" || fail "programming did not end"
    if [ "$io" != 0x378 ]; then
        grep -qF -- "-> │ PORT n°2 │ &hD010 (53264)   │ &hD011 (53265)   │ &hD012 (53266)   │" "$work/$name.out1" \
            || fail "the port table does not show the card as port 2"
    fi
    if [ "$(said "$name" simtrace)" != "" ]; then
        [ "$(said "$name" simstatus)" = 0 ] || fail "kt63soft-sim $port in the guest: status $(said "$name" simstatus)"
        [ "$(said "$name" simtrace)" = "$(md5sum < "$reference" | cut -d ' ' -f 1)" ] \
            || fail "kt63soft-sim $port in the guest traced otherwise than with --port=$(simport)"
    fi
    cmp -s "$work/$name.vm" "$work/$name.sim" && return
    fail "the port's trace differs from the simulator's ($(wc -l < "$work/$name.vm") and $(wc -l < "$work/$name.sim") accesses); first difference:"
    diff "$work/$name.vm" "$work/$name.sim" | head -n 6 || true
}

# SIGTERM during the read: the simulator's accesses up to the signal, then
# data and control brought to rest.
checkprefix() {
    local n
    n=$(wc -l < "$work/$name.vm")
    [ "$(said "$name" status1)" = 143 ] || fail "exit status $(said "$name" status1) after SIGTERM"
    grep -q '^R 379$' "$work/$name.vm" || fail "the read had not started"
    [ "$n" -lt "$(wc -l < "$work/$name.sim")" ] || fail "the run was not cut short"
    cmp -s <(head -n $(( n - 2 )) "$work/$name.vm") <(head -n $(( n - 2 )) "$work/$name.sim") \
        || fail "the accesses up to the signal are not the simulator's"
    [ "$(tail -n 2 "$work/$name.vm" | tr '\n' ' ')" = "W 378 0 W 37a 0 " ] \
        || fail "not at rest after SIGTERM: $(tail -n 2 "$work/$name.body" | tr '\n' ' ')"
}

# unavailable WHY OUT WHO: the message with its reason at the test, the read
# and the programming run, and no screen that asks to touch the device.
unavailable() {
    [ "$(count "${reason[$1]}" "$2")" = 3 ] \
        || fail "$3: the $1 message is not told at the test, the read and the programming run"
    [ -z "${ports[$1]:-}" ] || [ "$(count "${ports[$1]}" "$2")" = 3 ] || fail "$3: not told: ${ports[$1]}"
    local s
    for s in "Lecture d'une eprom" "GRAVAGE d'une eprom"; do
        ! grep -qF "$s" "$2" || fail "$3: a screen that asks to touch the device: $s"
    done
}

# A case: what its guest reported, its trace against the simulator's.
check() {
    local guestfail mask=255 reference=$work/sim-${keys%.keys}$(simport)/trace
    guestfail=$(tr -d '\r' < "$work/$name.console" | sed -n 's/^@@fail //p')
    [ -z "$guestfail" ] || fail "in the guest: $guestfail"
    grep -qa '^@@done' "$work/$name.console" || { fail "the guest did not finish$(sed -n 's/^guest .* stopped after \(.*\)$/ (stopped after \1)/p' "$work/$name.qemu")"; return; }
    if [ "$mods" = none ]; then
        [ "$(said "$name" irq)" = absent ] || fail "a parport module is loaded"
    else
        [ "$(said "$name" irq)" = "$([ "$irq" = none ] && echo -1 || echo "$irq")" ] || fail "port irq $(said "$name" irq)"
    fi
    [[ $mods == *ppdev* ]] && mask=15
    section "$name" out1 > "$work/$name.out1"
    section "$name" out2 > "$work/$name.out2"
    body "$work/$name.trace" "$io" > "$work/$name.body"
    compared "$work/$name.body" $mask "$io" > "$work/$name.vm"
    if [ -e "$reference" ]; then compared "$reference" $mask "$io"; fi > "$work/$name.sim"
    case $expected in
    trace) checktrace ;;
    prefix) checkprefix ;;
    *)
        [ ! -s "$work/$name.body" ] || fail "$(wc -l < "$work/$name.body") port accesses where none may be"
        unavailable "$expected" "$work/$name.out1" "the program"
        ;;
    esac
    [ "$run" = holds ] || [ "$run" = programs ] || return 0
    [ "$(said "$name" status2)" = 0 ] || fail "second instance: exit status $(said "$name" status2)"
    unavailable busy "$work/$name.out2" "second instance"
    [ "$run" != programs ] || [ "$(said "$name" during)" = yes ] || fail "the first had stopped programming before the second ended"
}

for r in "${!references[@]}"; do
    read -r keys p <<< "$r"
    d=$work/sim-${keys%.keys}$p
    [ -s "$d/trace" ] && grep -qF "GRAVURE terminée !" "$d/out" \
        || { echo "FAIL: kt63soft-sim did not run the key stream $keys with --port $p"; exit 1; }
done
booted=0
for c in "${cases[@]}"; do
    read -r name mods irq user run keys expected io port <<< "$c"
    chosen || continue
    grep -qa '@@init' "$work/$name.console" 2>/dev/null && booted=$(( booted + 1 ))
done
[ $booted = 0 ] && skip "no guest reached /init within a minute$(sed -n '1s/^/ (qemu: /; 1s/$/)/p' "$work/$name.qemu")"

for c in "${cases[@]}"; do
    read -r name mods irq user run keys expected io port <<< "$c"
    chosen || continue
    before=$failures
    if grep -qa '@@init' "$work/$name.console" 2>/dev/null; then check; else fail "the guest never reached /init"; fi
    [ $failures != "$before" ] || echo "vm: $name: ok ($(wc -l < "$work/$name.body") accesses)"
done
echo "vm: $guests guests, $parallel at a time, in $(( SECONDS - started )) s"
if [ $failures != 0 ]; then
    kept=1
    echo "vm: $failures failures; the guests' consoles, traces and outputs are in $work"
    exit 1
fi
