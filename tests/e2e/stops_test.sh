# Stops of the program started from an interactive shell, as a user would
# start it. At the menu: SIGSTOP, "bg" and "fg" leave it reading keys one at a
# time. During programming: SIGTSTP, SIGTTIN and SIGTTOU do not stop it, and
# programming goes on; SIGSTOP cannot be refused: the shell takes the
# terminal back in its own mode, and after "fg" the program has its raw mode
# again and goes on programming. SIGTERM then ends it with the registers at
# rest. (The shell puts back its own modes after a job killed by a signal, so
# the terminal restored by the program itself is the signal test's to check.)
source "$(dirname "$0")/lib.sh"

head -c 2000 /dev/urandom > "$work/image.bin"

# state: the program's process state letter (T when stopped).
state() { ps -o stat= -p "$(pid)" | cut -c1; }

# morepulses N: until N more programming pulses than now are in the trace.
morepulses() { pulsed $(( $(pulses) + $1 )) || fail "programming does not go on: $(pulses) pulses"; }

# waitraw WHEN: until the terminal is in the program's raw mode again.
waitraw() {
    local i
    for (( i = 0; i < 50; i++ )); do
        [ "$(stty -F "$tty" -g)" = "$rawmodes" ] && return 0
        sleep 0.1
    done
    fail "raw mode not back after $1"
}

# An interactive shell with job control: the program runs as its foreground
# job, in a process group of its own that the stops can reach.
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
    "env HISTFILE=/dev/null PS1='ready\$ ' bash --norc --noprofile -i"
waitfor 'ready$'
text "CDPATH= cd -- $(printf '%q' "$work") && bash -c 'echo \$\$ > pid; export KT63SIM_WRITER=chip.bin KT63SIM_TRACE=trace; exec \"\$0\"' $(printf '%q' "$program"); echo \$? > status"
keys Enter
waitfor "Quitter"
tty=$(tmux -L "$socket" display -p '#{pane_tty}')
rawmodes=$(stty -F "$tty" -g)

# Stopped at the menu and continued in the background, the program waits; the
# shell gives it the terminal back with "fg" and no signal, and its keys are
# read one at a time again.
kill -STOP "$(pid)"
waitfor 'ready$'
text 'bg'; keys Enter
for (( i = 0; i < 50; i++ )); do [ "$(state)" != T ] && break; sleep 0.1; done
[ "$(state)" != T ] || fail "bg did not continue the program"
[ "$(stty -F "$tty" -g)" != "$rawmodes" ] || fail "raw mode taken from the shell in the background"
text 'fg'; keys Enter
waitraw "bg and fg"
text '9'; waitfor " touche=57tapez une touche pour sortir"
text ' '; waitfor "Quitter"

startprogramming image.bin
morepulses 1

for sig in TSTP TTIN TTOU; do
    kill -$sig "$(pid)"
    morepulses 3
    [ "$(state)" != T ] || fail "SIG$sig stopped the program"
done

kill -STOP "$(pid)"
waitfor 'ready$'
[ "$(state)" = T ] || fail "SIGSTOP did not stop the program"
[ "$(stty -F "$tty" -g)" != "$rawmodes" ] || fail "the shell did not take the terminal back"
text 'fg; echo $? > status'; keys Enter
morepulses 3
waitraw "SIGSTOP and fg"

# A stopped job lets the shell run the rest of its command line, so the status
# file already holds 147 from the first stop: only what "fg" writes counts.
rm -f "$work/status"
kill -TERM "$(pid)"
for (( i = 0; i < 100; i++ )); do [ -s "$work/status" ] && break; sleep 0.1; done
[ "$(cat "$work/status" 2>/dev/null)" = 143 ] || fail "SIGTERM: exit status"
checkrest "SIGTERM after the stops"
echo "stops: ok"
