# Ctrl-C, SIGTERM and SIGHUP at the menu, then every signal whose default ends
# the process, each sent during a programming run: each ends the program as
# that signal demands (status 128 + its number), with the data and control
# registers back at 0 and the terminal modes as before.
source "$(dirname "$0")/lib.sh"

# The signals that dump core would leave a file for each run.
ulimit -c 0

for sig in INT TERM HUP; do
    rm -f "$work/status" "$work/stty.after" "$work/pid"
    tmux -L "$socket" kill-server 2>/dev/null || true
    start
    waitfor "Quitter"
    if [ $sig = INT ]; then keys C-c; else kill -$sig "$(pid)"; fi
    status=$(waitexit 10)
    [ "$status" = $((128 + $(kill -l $sig))) ] || fail "SIG$sig: exit status $status"
    checkterminal
done
tmux -L "$socket" kill-server 2>/dev/null || true

signals=()
for name in HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 PIPE ALRM TERM STKFLT \
            XCPU XFSZ VTALRM PROF IO PWR SYS; do
    signals+=("$(kill -l "$name")")
done
for (( n = $(kill -l RTMIN); n <= $(kill -l RTMAX); n++ )); do signals+=("$n"); done

head -c 2000 /dev/urandom > "$work/image.bin"

# One run in a terminal and a directory of its own.
duringprogramming() {
    local sig=$1 status
    work="$work/sig$sig"
    socket="$socket-$sig"
    trap 'tmux -L "$socket" kill-server 2>/dev/null || true' EXIT
    mkdir "$work"
    cp "$work/../image.bin" "$work/"
    start KT63SIM_WRITER="$work/chip.bin" KT63SIM_TRACE="$work/trace"
    waitfor "Quitter"
    startprogramming image.bin
    pulsed 1 || fail "SIG$(kill -l "$sig"): programming never started"
    kill -"$sig" "$(pid)"
    status=$(waitexit 10)
    [ "$status" = $((128 + sig)) ] || fail "SIG$(kill -l "$sig"): exit status $status"
    checkterminal
    checkrest "SIG$(kill -l "$sig")"
}

# A few runs at a time: each spends most of its time waiting for its screens.
failed=()
for (( at = 0; at < ${#signals[@]}; at += 8 )); do
    pids=()
    for sig in "${signals[@]:at:8}"; do
        ( duringprogramming "$sig" ) > "$work/log$sig" 2>&1 &
        pids+=($!)
    done
    for i in "${!pids[@]}"; do
        sig=${signals[at + i]}
        wait "${pids[i]}" || { failed+=("$sig"); cat "$work/log$sig" >&2; }
    done
done
[ ${#failed[@]} = 0 ] || { echo "FAIL: signals ${failed[*]}" >&2; exit 1; }
echo "signals: ok (${#signals[@]} during programming)"
