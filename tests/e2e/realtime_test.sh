# The programming run's priority, read from /proc while it runs: SCHED_FIFO
# with the memory locked where the process may (root, CAP_SYS_NICE granted by
# setcap, an RLIMIT_RTPRIO of 1, a run through sudo), on both faces, and the
# former policy back once programming is over (a run started at SCHED_BATCH
# finds SCHED_BATCH again at the move step of --verify and at the menu's end
# of programming); a read never takes it; a user without the right keeps
# SCHED_OTHER.
source "$(dirname "$0")/lib.sh"
sim=$program
cd "$work"
chmod 755 "$work"
fifo=1 batch=3 other=0

# policy PID: the scheduling policy, field 41 of /proc/PID/stat.
policy() { local s; s=$(cat "/proc/$1/stat") || return 1; s=${s##*) }; set -- $s; echo "${39}"; }
# locked PID: the memory it has locked, kB.
locked() { awk '/^VmLck:/ { print $2 }' "/proc/$1/status"; }

{ head -c 63 /dev/urandom; printf '\132'; } > image.bin
chmod 644 image.bin

# seen COMMAND...: the policies a command's process had, sampled while it
# ran, standard input /dev/null; its output in out.
seen() {
    "$@" < /dev/null > out 2> err &
    local pid=$! samples=""
    while p=$(policy $pid 2>/dev/null); do
        [ "$(cat /proc/$pid/stat 2>/dev/null | cut -d' ' -f3)" = Z ] && break
        samples+="$p"$'\n'
        sleep 0.05
    done
    wait $pid || fail "$*: status $?: $(cat err)"
    printf '%s' "$samples" | sort -u | tr '\n' ' '
}

# As a user who may not: the normal priority, whatever runs it. Each command
# execs the next, so that the process sampled is the program.
user=1000
if [ "$(id -u)" = 0 ]; then
    getent passwd $user > /dev/null || { echo "realtime: skipped: no user $user to run as"; exit 77; }
    asuser=(setpriv --reuid=$user --regid=$user --clear-groups --)
else
    asuser=()
fi
rtprio=$("${asuser[@]}" bash -c 'ulimit -r')
got=$(seen "${asuser[@]}" "$sim" program --chip=27c32 --yes image.bin)
if [ "$rtprio" = 0 ]; then
    [ "$got" = "$other " ] || fail "a user without the right: the policies $got"
    [[ "$(cat out)" == *"at the normal priority" ]] || fail "a user without the right: $(cat out)"
else
    [[ "$got" == *"$fifo "* ]] || fail "a user with an rtprio limit of $rtprio: the policies $got"
fi
if [ "$(id -u)" != 0 ]; then
    echo "realtime: ok, as a user (rtprio $rtprio) only: the real-time runs need root"
    exit 0
fi
if ! chrt -f 1 true 2>/dev/null; then
    got=$(seen "$sim" program --chip=27c32 --yes image.bin)
    [ "$got" = "$other " ] && [[ "$(cat out)" == *"at the normal priority" ]] || fail "root refused SCHED_FIFO: $got $(cat out)"
    echo "realtime: ok, but this system refuses root SCHED_FIFO (chrt -f 1): the normal priority, as a user's"
    exit 0
fi

# Granted: CAP_SYS_NICE on a copy of the program, an rtprio limit, sudo.
cp "$sim" granted
if command -v setcap > /dev/null && setcap cap_sys_nice+ep granted 2>/dev/null; then
    got=$(seen "${asuser[@]}" "$work/granted" program --chip=27c32 --yes image.bin)
    [[ "$got" == *"$fifo "* ]] && [[ "$(cat out)" == *"at SCHED_FIFO" ]] || fail "setcap cap_sys_nice+ep: $got $(cat out)"
else
    echo "realtime: the setcap grant is not tried: no setcap (Debian package libcap2-bin) or no file capabilities here"
fi
# The limit's hard value can be raised only with CAP_SYS_RESOURCE, which a
# container's root may lack: then a run through sudo keeps the normal
# priority.
if prlimit --rtprio=1:1 true 2>/dev/null; then
    got=$(seen prlimit --rtprio=1:1 "${asuser[@]}" "$sim" program --chip=27c32 --yes image.bin)
    [[ "$got" == *"$fifo "* ]] && [[ "$(cat out)" == *"at SCHED_FIFO" ]] || fail "an rtprio limit of 1: $got $(cat out)"
    got=$(seen env SUDO_UID=$user SUDO_GID=$user "$sim" program --chip=27c32 --yes image.bin)
    [[ "$got" == *"$fifo "* ]] && [[ "$(cat out)" == *"at SCHED_FIFO" ]] || fail "through sudo: $got $(cat out)"
else
    got=$(seen env SUDO_UID=$user SUDO_GID=$user "$sim" program --chip=27c32 --yes image.bin)
    [ "$got" = "$other " ] && [[ "$(cat out)" == *"at the normal priority" ]] || fail "through sudo, no rtprio: $got $(cat out)"
    echo "realtime: root may not raise RLIMIT_RTPRIO here (no CAP_SYS_RESOURCE): the rtprio grant is not tried, and a run through sudo keeps the normal priority"
fi

# A read, at SCHED_BATCH: it keeps it throughout, never SCHED_FIFO.
head -c 4096 /dev/urandom > chip.bin
got=$(seen env KT63SIM_READER=chip.bin chrt -b 0 "$sim" read --chip=27c32 --yes -o read.bin)
# (A sample taken before chrt ran finds SCHED_OTHER.)
[[ "$got" == *"$batch "* && "$got" != *"$fifo "* ]] || fail "a read: the policies $got"

# The command at SCHED_BATCH, in a terminal: SCHED_FIFO and the memory locked
# while it programs, SCHED_BATCH and nothing locked at the move step.
printf '#!/bin/sh\nexec chrt -b 0 %q "$@"\n' "$sim" > atbatch
chmod 755 atbatch
program=$work/atbatch
: > trace
start KT63SIM_WRITER="$work/writer.bin" KT63SIM_READER="$work/reader.bin" KT63SIM_TRACE="$work/trace" \
    -- program --chip=27c32 --yes --verify image.bin
pulsed 5 || fail "programming never began"
p=$(pid)
[ "$(policy $p)" = $fifo ] && [ "$(locked $p)" -gt 0 ] || fail "programming: policy $(policy $p), $(locked $p) kB locked"
waitfor "Step 7 of 10:" 20
[ "$(policy $p)" = $batch ] && [ "$(locked $p)" = 0 ] || fail "at the move: policy $(policy $p), $(locked $p) kB locked"
cp writer.bin reader.bin
for n in 7 8 9 10; do waitfor "Step $n of 10:"; keys Enter; done
[ "$(waitexit 20)" = 0 ] || fail "program --verify: exit status"

# The menu's programming, the same, and its screens as they were.
rm -f status stty.after pid
: > trace
# A chip in the reader socket, so that no note of an empty one holds the
# first key.
start KT63SIM_WRITER="$work/menuwriter.bin" KT63SIM_READER="$work/reader.bin" KT63SIM_TRACE="$work/trace" --
startprogramming image.bin
pulsed 5 || fail "the menu: programming never began"
p=$(pid)
[ "$(policy $p)" = $fifo ] && [ "$(locked $p)" -gt 0 ] || fail "the menu, programming: policy $(policy $p)"
waitfor "GRAVURE terminée !" 20
[ "$(policy $p)" = $batch ] && [ "$(locked $p)" = 0 ] || fail "the menu, programmed: policy $(policy $p)"
text " "; waitfor "Quitter"
quit
echo "realtime: ok"
