# Ctrl-C, SIGTERM and SIGHUP end the program as the signal demands, with the
# terminal modes restored.
source "$(dirname "$0")/lib.sh"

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
echo "signals: ok"
