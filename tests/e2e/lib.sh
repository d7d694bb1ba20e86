# Runs kt63soft-sim in a real terminal: tmux at 80 x 25, on a server of its own.
# Source it with the program's path as $1; every helper fails the test on error.
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(readlink -f -- "$1")
work=$(mktemp -d)
socket="kt63-$$-$RANDOM" starts=0
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; echo "--- screen:" >&2; screen >&2 || true; exit 1; }

# needcrc: skips the test, saying so, where python3 is missing; crc FILE then
# prints FILE's CRC32 as the commands write it.
needcrc() {
    command -v python3 > /dev/null && return
    echo "$(basename "$0" _test.sh): skipped: no python3 (Debian package python3-minimal) for the CRC32"
    exit 77
}
crc() { python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$1"; }

# start [VAR=value ...] [-- ARG ...]: starts the program in a fresh 80 x 25
# terminal ($columns x $lines where they are set), in $work, with the
# arguments after --.
# Its exit status goes to $work/status, the terminal modes before and after to
# $work/stty.before and $work/stty.after. With $input set, its keys come from
# that file instead of the terminal; with $errors set, its standard error goes
# to that file, and with $output set, its standard output.
start() {
    local envs="" args="" v redirect=""
    [ -n "${input:-}" ] && redirect="< $(printf '%q' "$input")"
    [ -n "${errors:-}" ] && redirect+=" 2> $(printf '%q' "$errors")"
    [ -n "${output:-}" ] && redirect+=" > $(printf '%q' "$output")"
    while [ $# -gt 0 ] && [ "$1" != -- ]; do envs+="$(printf '%q ' "$1")"; shift; done
    [ $# -gt 0 ] && shift
    for v in "$@"; do args+=" $(printf '%q' "$v")"; done
    # A server of its own each time: one just killed may still be going away,
    # and a session asked of its socket then fails.
    tmux -L "$socket" kill-server 2>/dev/null || true
    socket="kt63-$BASHPID-$(( ++starts ))"
    # The shell outlives the program, whatever signal ends it. Every path is
    # quoted for the shell that reads it, whatever the checkout's path holds.
    local w p
    w=$(printf '%q' "$work") p=$(printf '%q' "$program")
    cat > "$work/run.sh" <<RUN
trap : INT QUIT
CDPATH= cd -- $w
stty -g > $w/stty.before
bash -c 'echo \$\$ > "\$1"; p=\$2; shift 2; while [ "\$1" != -- ]; do export "\$1"; shift; done; exec "\$p" "\${@:2}"' \\
    pid $w/pid $p $envs--$args $redirect
echo \$? > $w/status
stty -g > $w/stty.after
sleep 600
RUN
    tmux -L "$socket" -f /dev/null new-session -d -x "${columns:-80}" -y "${lines:-25}" "bash $w/run.sh"
}

screen() { tmux -L "$socket" capture-pane -p; }

# keys KEY...: tmux key names or literal text.
keys() { tmux -L "$socket" send-keys "$@"; }
# text STRING: types it literally.
text() { tmux -L "$socket" send-keys -l "$1"; }

# waitfor TEXT [SECONDS]: until the screen shows TEXT.
waitfor() {
    local limit=$(( ${2:-20} * 10 )) i
    for (( i = 0; i < limit; i++ )); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "the screen never showed: $1"
}

# waitexit [SECONDS]: until the program has ended; prints its status.
waitexit() {
    local limit=$(( ${1:-20} * 10 )) i
    for (( i = 0; i < limit; i++ )); do
        [ -s "$work/status" ] && [ -s "$work/stty.after" ] && { cat "$work/status"; return 0; }
        sleep 0.1
    done
    fail "the program did not end"
}

# pid: the program's process id, once it runs.
pid() { [ -s "$work/pid" ] || fail "the program is not running"; cat "$work/pid"; }

# The terminal modes must be as before the program.
checkterminal() {
    cmp -s "$work/stty.before" "$work/stty.after" || fail "terminal modes not restored"
}

# quit: "0" at the menu with nothing unsaved: the end screen, status 0, the
# terminal modes as before.
quit() {
    text "0"
    waitfor "FIN DU PROGRAMME  -  EXECUTION TERMINEE"
    [ "$(waitexit 10)" = 0 ] || fail "exit status"
    checkterminal
}

# startprogramming FILE: loads FILE of $work as the image, then programs it
# into a 27c32, every question answered with yes; returns once programming
# has begun.
startprogramming() {
    text "2"; waitfor "Le fichier à lire se trouve-t-il dans ce répertoire ?"
    text "O"; waitfor "Tapez maintenant le nom du fichier à lire"
    text "$1"; keys Enter
    waitfor "Lecture du fichier réussie ($(stat -c %s "$work/$1") ["
    text " "; waitfor "Quitter"
    program27c32
}

# program27c32: from the menu, the run's first programming run (the port
# notice comes first) into a 27c32, every question answered with yes; returns
# once programming has begun.
program27c32() {
    text "6"; waitfor "Voulez-vous continuer et écrire une eprom ?"
    text "O"; waitfor "GRAVAGE d'une eprom"
    text "O"; waitfor "Quelle est le type de l'eprom à GRAVER ?"
    text "1"; waitfor "choisi qui est <27c32>"
    text "O"; waitfor "INSEREZ L'EPROM à GRAVER (27c32) dans"
    text "O"; waitfor "REGLEZ LE VPP"
    text "O"; waitfor "ALLUMEZ ALORS LE KT63"
    text "O"; waitfor "tapez [G]"
    text "g"; waitfor "GRAVURE en cours"
}

# pulses: how many programming pulses the trace at $work/trace holds.
pulses() { grep -c '^W 37a 3$' "$work/trace" || true; }

# pulsed N: until the trace holds N programming pulses; false after 10 s.
pulsed() {
    local i
    for (( i = 0; i < 100; i++ )); do
        [ "$(pulses)" -ge "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# traced REGEX: until a line of the trace at $work/trace matches REGEX; false
# after 10 s.
traced() {
    local i
    for (( i = 0; i < 100; i++ )); do
        grep -q -- "$1" "$work/trace" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# checkrest WHAT: the last two register writes of the trace at $work/trace
# put the data register, then the control register, back to 0.
checkrest() {
    local last
    last=$(grep '^W ' "$work/trace" | tail -n 2 | tr '\n' ' ')
    [ "$last" = "W 378 0 W 37a 0 " ] || fail "$1: registers not at rest: $last"
}
