#!/usr/bin/env bash
# kt63soft's real port back ends (ppdev, direct I/O) against Linux's own
# drivers: QEMU guests with a PC parallel port at 0x378, or a card's at
# 0xd010, and Debian's kernel and modules, one guest per case, run side by
# side. Each case feeds kt63soft a key stream, or runs one of its commands,
# and QEMU's trace of the port during the program's run is compared with
# kt63soft-sim's trace of the same keys or command on the same base (a
# --port=/dev/parportN exists in the guest only: there kt63soft-sim, given
# that --port, must trace the same too): reads by address and order (their
# values come from QEMU's model), writes by value. Under ppdev only bits 0 to
# 3 of control are compared (the kernel keeps bit 4, the port's interrupt
# enable) and the two control writes of the claim's state restore are allowed
# first. In each guest, the port that run.sh finds on its kernel's files, as
# the case's user: parport0 wherever a parport module is loaded, none without.
# Usage: vm_test.sh KT63SOFT KT63SOFT-SIM PORTHOLDER [PARALLEL], PORTHOLDER
# being another program that holds the port, PARALLEL the guests and simulator
# runs at a time (6). Where no guest can boot it says why in one line and
# ends with status 77 (skipped).
# The cases are the lines of the file cases beside this script, whose header
# tells their fields; KT63_VM_CASES="NAME ..." runs only the cases named.
set -euo pipefail
export LC_ALL=C.UTF-8
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
program=$(readlink -f "$1")
sim=$(readlink -f "$2")
holder=$(readlink -f "$3")
parallel=${4:-6}
# No more guests than processors: on a small machine more would only share
# them and risk their time-outs.
(( $(nproc) < parallel )) && parallel=$(nproc)

skip() { echo "vm: skipped: $*"; exit 77; }

# The cases chosen, one on each line, of nine fields; fails on a line of another
# count.
chosencases() {
    local f n=0
    while read -r -a f; do
        n=$(( n + 1 ))
        [[ ${#f[@]} == 0 || ${f[0]} == \#* ]] && continue
        (( ${#f[@]} == 9 )) || { echo "vm: $here/cases, line $n: expected nine fields" >&2; return 1; }
        [ -z "${KT63_VM_CASES:-}" ] || [[ " $KT63_VM_CASES " == *" ${f[0]} "* ]] || continue
        echo "${f[*]}"
    done < "$here/cases"
}

# forcases COMMAND...: runs COMMAND for each case chosen, its fields as the
# last arguments: name modules irq user run keys expected io port.
forcases() {
    local c
    while read -r -a c <&3; do "$@" "${c[@]}"; done 3< "$work/chosen"
}

command -v qemu-system-x86_64 >/dev/null || skip "no qemu-system-x86_64 (Debian package qemu-system-x86)"
busybox=$(command -v busybox) || skip "no busybox (Debian package busybox-static)"
ldd "$busybox" >/dev/null 2>&1 && skip "$busybox is not static (Debian package busybox-static)"
work=$(mktemp -d)
kept=0
# Guests still running when the test is stopped go with it.
trap 'kill $(jobs -p) 2>/dev/null || true; [ $kept = 1 ] || rm -rf "$work"' EXIT
chosencases > "$work/chosen"
kernel=$("$here/fetchkernel.sh" 2> "$work/fetch.err") || skip "no kernel for the guests: $(sed 's/^fetchkernel: //' "$work/fetch.err" | head -n 1)"

# Key streams, each a whole path through the program. path: the port test,
# a 27c32 read, a load (confirmed over the image read), the 16 bytes loaded
# programmed into a 27c32, quit. unavailable: the same steps on a port that
# cannot be driven, each message answered with a key. noport: that, on port 3.
printf '4T 05O1OOO 2OOsmall.bin\r 6O1OOOOG 0' > "$work/path.keys"
printf '4T 05O1OOO 2OOlong.bin\r 6O1OOOOG 0' > "$work/long.keys"
printf '4T 05 2Osmall.bin\r 6 0' > "$work/unavailable.keys"
printf '43T 05 2Osmall.bin\r 6 0' > "$work/noport.keys"
# save: the path, then the image saved as saved.bin before the quit.
printf '4T 05O1OOO 2OOsmall.bin\r 6O1OOOOG 3xsaved.bin\rk0' > "$work/save.keys"
head -c 16 /dev/urandom > "$work/small.bin"
# Long enough (12 s of pulses) for a second instance to try every step.
head -c 240 /dev/urandom > "$work/long.bin"
# Commands, by their words: a 27c32 read into a file, and a verify of the 16
# bytes.
echo "read --chip=27c32 --yes -o chip.bin" > "$work/read.cmd"
echo "verify --chip=27c32 --yes small.bin" > "$work/verify.cmd"

# The reason lines of the unavailable-port message, and the line that says
# which ports the system has.
nodevice="    aucun port parrallèle n'est connu du système à cette adresse."
declare -A reason=(
  [denied]="    le système en refuse l'accès à ce compte."
  [nodevice]=$nodevice [listed]=$nodevice [nodriver]=$nodevice
  [busy]="    il est utilisé par un autre programme."
)
# A command's first line on standard error, where the port cannot be had
# (%s: the port's base).
declare -A commandreason=(
  [busy]="kt63soft: the parallel port at %s is in use by another program"
)
declare -A ports=(
  [listed]="    Ports parallèles de ce système : /dev/parport0 (&hD010)"
  [nodriver]="    Le système ne connaît aucun port parallèle : aucun pilote n'en a trouvé,"
)

# simport IO PORT: the --port of the simulator's run for a case: the port's
# base, which is where the case's device or address puts it in the guest; one
# run serves both ways to a card.
simport() { [ "$2" = - ] && echo - || echo "$1"; }

"$here/initramfs.sh" "$work/initrd.gz" "$kernel" "$here/guest.sh" "$program" "$sim" "$holder" -- \
    "$work"/*.keys "$work"/*.cmd "$work/small.bin" "$work/long.bin" "$here/../../setup/parport.sh"

# The simulator's trace of a key stream or a command with a --port (- for
# none), in a directory of its own; its exit status in the file status.
simulate() {
    local d=$work/sim-${1%.*}$2 arg=() words=() input=$work/$1
    [ "$2" = - ] || arg=("--port=$2")
    [[ $1 == *.cmd ]] && { read -r -a words < "$input"; input=/dev/null; }
    mkdir "$d"
    cp "$work/small.bin" "$work/long.bin" "$d/"
    (CDPATH= cd -- "$d" && KT63SIM_TRACE="$d/trace" KT63SIM_WRITER="$d/writer.bin" "$sim" "${arg[@]}" "${words[@]}" \
        < "$input" > "$d/out" 2>&1; echo $? > "$d/status")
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

# addreference NAME MODULES IRQ USER RUN KEYS EXPECTED IO PORT: notes the
# simulator's run that the case compares with.
addreference() {
    [ "$7" = trace ] || [ "$7" = prefix ] || return 0
    references[$6 $(simport "$8" "$9")]=1
}

# startguest NAME MODULES IRQ USER RUN KEYS EXPECTED IO PORT: the case's guest,
# in the background once fewer than PARALLEL runs are.
startguest() {
    local name=$1 mods=$2 irq=$3 user=$4 run=$5 keys=$6 io=$8 port=$9 vmsim=0
    while [ "$(jobs -rp | wc -l)" -ge $parallel ]; do wait -n || true; done
    [[ $port == /dev/* ]] && vmsim=1
    guest "$name" "$io" vmmods="$mods" vmirq="$irq" vmuser="$user" vmrun="$run" vmkeys="$keys" vmsplit=4 \
        vmio="$io" vmport="$port" vmsim=$vmsim &
    guests=$(( guests + 1 ))
}

started=$SECONDS
guests=0
declare -A references=()
forcases addreference
for r in "${!references[@]}"; do simulate $r & done
forcases startguest
wait

# What a guest reports: the lines between @@NAME and @@end, without the
# console's carriage returns.
section() { tr -d '\r' < "$work/$1.console" | awk -v s="@@$2" '$0 == "@@end" { on = 0 } on { print } $0 == s { on = 1 }'; }
said() { tr -d '\r' < "$work/$1.console" | sed -n "s/^@@$2 //p" | head -n 1; }

# The port's accesses in the program's run, from QEMU's trace $1 of a port at
# base $2; a trace $1 as compared, control at base $3 + 2 on the bits $2 (15
# or 255).
body() { awk -v base=$(( $2 )) -f "$here/hex.awk" -f "$here/qemutrace.awk" "$1"; }
compared() { awk -v mask="$2" -v control="$(printf '%x' $(( $3 + 2 )))" -f "$here/hex.awk" -f "$here/compared.awk" "$1"; }

failures=0
# fail NAME WHY...: a failure of case NAME.
fail() {
    local name=$1
    shift
    echo "FAIL: $name: $*"
    failures=$(( failures + 1 ))
}
count() { grep -cxF -- "$1" "$2" || true; }

# checktrace NAME IO PORT REFERENCE USER: the whole run, access for access
# the simulator's (its trace REFERENCE); on a card, the port table showed it;
# through sudo, the file it saved is bob's.
checktrace() {
    local name=$1 io=$2 port=$3 reference=$4 user=$5
    [ "$(said "$name" status1)" = 0 ] || fail "$name" "exit status $(said "$name" status1)"
    grep -qF "GRAVURE terminée !" "$work/$name.out1" || fail "$name" "programming did not end"
    if [ "$io" != 0x378 ]; then
        grep -qF -- "-> │ PORT n°2 │ &hD010 (53264)   │ &hD011 (53265)   │ &hD012 (53266)   │" "$work/$name.out1" \
            || fail "$name" "the port table does not show the card as port 2"
    fi
    if [ "$(said "$name" simtrace)" != "" ]; then
        [ "$(said "$name" simstatus)" = 0 ] || fail "$name" "kt63soft-sim $port in the guest: status $(said "$name" simstatus)"
        [ "$(said "$name" simtrace)" = "$(md5sum < "$reference" | cut -d ' ' -f 1)" ] \
            || fail "$name" "kt63soft-sim $port in the guest traced otherwise than with --port=$(simport "$io" "$port")"
    fi
    ownedbybob "$name" "$user" saved.bin
    sametrace "$name"
}

# ownedbybob NAME USER FILE: through sudo, the file the run wrote is bob's,
# who ran sudo.
ownedbybob() {
    [ "$2" != sudo ] || [ "$(said "$1" owner)" = 1001:1001 ] \
        || fail "$1" "$3 is $(said "$1" owner)'s, not bob's who ran sudo"
}

# sametrace NAME: the port's trace as compared, access for access the
# simulator's.
sametrace() {
    local name=$1
    cmp -s "$work/$name.vm" "$work/$name.sim" && return
    fail "$name" "the port's trace differs from the simulator's ($(wc -l < "$work/$name.vm") and $(wc -l < "$work/$name.sim") accesses); first difference:"
    diff "$work/$name.vm" "$work/$name.sim" | head -n 6 || true
}

# checkread NAME USER: the read command's whole run: status 0, its result
# line, the file it wrote of the content that line tells (through sudo,
# bob's), and the simulator's accesses.
checkread() {
    local name=$1 user=$2 sha
    [ "$(said "$name" status1)" = 0 ] || fail "$name" "exit status $(said "$name" status1): $(cat "$work/$name.err1")"
    sha=$(sed -n 's/^chip\.bin: 4096 bytes, crc32 [0-9a-f]\{8\}, sha1 \([0-9a-f]\{40\}\)$/\1/p' "$work/$name.out1")
    [ -n "$sha" ] || fail "$name" "no result line: $(cat "$work/$name.out1")"
    section "$name" sums | grep -qxF "$sha  chip.bin" || fail "$name" "chip.bin does not hold what the result line tells"
    ownedbybob "$name" "$user" chip.bin
    sametrace "$name"
}

# refusedport NAME IO: --port refused before anything runs, since no device
# claims the base: status 2, the way Linux has to name the port, nothing
# drawn and no access.
refusedport() {
    local name=$1 base
    base=$(printf '0x%X' $(( $2 )))
    [ "$(said "$name" status1)" = 2 ] || fail "$name" "exit status $(said "$name" status1)"
    grep -qxF "kt63soft: --port=$base: no device claims $base (/proc/ioports); for a port there, have the kernel name it (as root: modprobe parport_pc io=$base irq=none), then use its /dev/parportN or its base" \
        "$work/$name.out1" || fail "$name" "not refused with the way to name the port: $(head -n 2 "$work/$name.out1")"
    ! grep -qF "Quitter" "$work/$name.out1" || fail "$name" "the menu was drawn"
    noaccess "$name"
}

# refusedcommand NAME WHY IO: a command on a port it cannot have: status 2,
# the reason in English first on standard error, no step, no result and no
# access.
refusedcommand() {
    local name=$1 why=$2 io=$3 line
    # shellcheck disable=SC2059
    line=$(printf "${commandreason[$why]}" "$(printf '0x%X' $(( io )))")
    [ "$(said "$name" status1)" = 2 ] || fail "$name" "exit status $(said "$name" status1)"
    [ "$(head -n 1 "$work/$name.err1")" = "$line" ] || fail "$name" "not reported first: $line: $(cat "$work/$name.err1")"
    ! grep -q "^Step " "$work/$name.err1" || fail "$name" "a step was asked for"
    [ -z "$(tr -d '\n' < "$work/$name.out1")" ] || fail "$name" "a result: $(cat "$work/$name.out1")"
    noaccess "$name"
}

noaccess() { [ ! -s "$work/$1.body" ] || fail "$1" "$(wc -l < "$work/$1.body") port accesses where none may be"; }

# checkprefix NAME: SIGTERM during the read: the simulator's accesses up to
# the signal, then data and control brought to rest.
checkprefix() {
    local name=$1 n
    n=$(wc -l < "$work/$name.vm")
    [ "$(said "$name" status1)" = 143 ] || fail "$name" "exit status $(said "$name" status1) after SIGTERM"
    grep -q '^R 379$' "$work/$name.vm" || fail "$name" "the read had not started"
    [ "$n" -lt "$(wc -l < "$work/$name.sim")" ] || fail "$name" "the run was not cut short"
    cmp -s <(head -n $(( n - 2 )) "$work/$name.vm") <(head -n $(( n - 2 )) "$work/$name.sim") \
        || fail "$name" "the accesses up to the signal are not the simulator's"
    [ "$(tail -n 2 "$work/$name.vm" | tr '\n' ' ')" = "W 378 0 W 37a 0 " ] \
        || fail "$name" "not at rest after SIGTERM: $(tail -n 2 "$work/$name.body" | tr '\n' ' ')"
}

# unavailable NAME WHY OUT WHO: the message with its reason at the test, the
# read and the programming run, and no screen that asks to touch the device.
unavailable() {
    local name=$1 why=$2 out=$3 who=$4 s
    [ "$(count "${reason[$why]}" "$out")" = 3 ] \
        || fail "$name" "$who: the $why message is not reported at the test, the read and the programming run"
    [ -z "${ports[$why]:-}" ] || [ "$(count "${ports[$why]}" "$out")" = 3 ] || fail "$name" "$who: not reported: ${ports[$why]}"
    for s in "Lecture d'une eprom" "GRAVAGE d'une eprom"; do
        ! grep -qF "$s" "$out" || fail "$name" "$who: a screen that asks to touch the device: $s"
    done
}

# check NAME MODULES IRQ USER RUN KEYS EXPECTED IO PORT: what the case's guest
# reported, its trace against the simulator's.
check() {
    local name=$1 mods=$2 irq=$3 run=$5 keys=$6 expected=$7 io=$8 port=$9 guestfail mask=255 reference
    reference=$work/sim-${keys%.*}$(simport "$io" "$port")/trace
    guestfail=$(tr -d '\r' < "$work/$name.console" | sed -n 's/^@@fail //p')
    [ -z "$guestfail" ] || fail "$name" "in the guest: $guestfail"
    grep -qa '^@@done' "$work/$name.console" || { fail "$name" "the guest did not finish$(sed -n 's/^guest .* stopped after \(.*\)$/ (stopped after \1)/p' "$work/$name.qemu")"; return; }
    if [ "$mods" = none ]; then
        [ "$(said "$name" irq)" = absent ] || fail "$name" "a parport module is loaded"
        [ "$(said "$name" parport)" = none ] || fail "$name" "run.sh would find a port: $(said "$name" parport)"
    else
        [ "$(said "$name" irq)" = "$([ "$irq" = none ] && echo -1 || echo "$irq")" ] || fail "$name" "port irq $(said "$name" irq)"
        [ "$(said "$name" parport)" = parport0 ] || fail "$name" "run.sh would find no port: $(said "$name" parport)"
    fi
    [[ $mods == *ppdev* ]] && mask=15
    section "$name" out1 > "$work/$name.out1"
    section "$name" out1.err > "$work/$name.err1"
    section "$name" out2 > "$work/$name.out2"
    body "$work/$name.trace" "$io" > "$work/$name.body"
    compared "$work/$name.body" $mask "$io" > "$work/$name.vm"
    if [ -e "$reference" ]; then compared "$reference" $mask "$io"; fi > "$work/$name.sim"
    case $keys:$expected in
    *.cmd:trace) checkread "$name" "$4" ;;
    *:unclaimed) refusedport "$name" "$io" ;;
    *.cmd:*) refusedcommand "$name" "$expected" "$io" ;;
    *:trace) checktrace "$name" "$io" "$port" "$reference" "$4" ;;
    *:prefix) checkprefix "$name" ;;
    *)
        noaccess "$name"
        unavailable "$name" "$expected" "$work/$name.out1" "the program"
        ;;
    esac
    [ "$run" = holds ] || [ "$run" = programs ] || return 0
    [ "$(said "$name" status2)" = 0 ] || fail "$name" "second instance: exit status $(said "$name" status2)"
    unavailable "$name" busy "$work/$name.out2" "second instance"
    [ "$run" != programs ] || [ "$(said "$name" during)" = yes ] || fail "$name" "the first had stopped programming before the second ended"
}

# countboot NAME ...: counts the guests that reached /init; the last case seen
# names the QEMU output reported when none did.
countboot() {
    lastcase=$1
    if grep -qa '@@init' "$work/$1.console" 2>/dev/null; then booted=$(( booted + 1 )); fi
}

# checkcase NAME ...: a case's check, or why it could not be checked, and ok.
checkcase() {
    local name=$1 before=$failures
    if grep -qa '@@init' "$work/$name.console" 2>/dev/null; then check "$@"; else fail "$name" "the guest never reached /init"; fi
    [ $failures != "$before" ] || echo "vm: $name: ok ($(wc -l < "$work/$name.body") accesses)"
}

for r in "${!references[@]}"; do
    read -r keys p <<< "$r"
    d=$work/sim-${keys%.*}$p
    [ -s "$d/trace" ] && [ "$(cat "$d/status")" = 0 ] && { [[ $keys == *.cmd ]] || grep -qF "GRAVURE terminée !" "$d/out"; } \
        || { echo "FAIL: kt63soft-sim did not run $keys with --port $p: $(tail -n 3 "$d/out")"; exit 1; }
done
booted=0
lastcase=
forcases countboot
[ $booted = 0 ] && skip "no guest reached /init within a minute$(sed -n '1s/^/ (qemu: /; 1s/$/)/p' "$work/$lastcase.qemu")"

forcases checkcase
echo "vm: $guests guests, $parallel at a time, in $(( SECONDS - started )) s"
if [ $failures != 0 ]; then
    kept=1
    echo "vm: $failures failures; the guests' consoles, traces and outputs are in $work"
    exit 1
fi
