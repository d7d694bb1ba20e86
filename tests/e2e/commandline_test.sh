# The command line of both programs: --help and --version on standard output,
# a failed write of them trouble (status 2); a refusal on standard error with status 2
# and nothing drawn, control bytes of the argument escaped, a base the system
# gives to another device refused; then
# kt63soft-sim on a card at 0xD010 in a real terminal: the port table shows
# it, the test blinks it, the device answers there and nowhere else.
source "$(dirname "$0")/lib.sh"
real=$(dirname "$program")/kt63soft

for p in "$real" "$program"; do
    name=$(basename "$p")
    "$p" --help > "$work/out" 2> "$work/err" || fail "$name --help: status $?"
    [ "$(head -n 1 "$work/out")" = "Usage: $name [--port=PORT] [--lang=LANG]" ] && [ ! -s "$work/err" ] || fail "$name --help"
    "$p" --version > "$work/out" 2> "$work/err" || fail "$name --version: status $?"
    grep -qx "$name [0-9][0-9.]*" "$work/out" && [ ! -s "$work/err" ] || fail "$name --version: $(cat "$work/out")"
    for bad in --port=0xFFFE --port=/dev/parport99 --verbose rom.bin; do
        status=0
        "$p" "$bad" < /dev/null > "$work/out" 2> "$work/err" || status=$?
        [ $status = 2 ] || fail "$name $bad: status $status"
        [ ! -s "$work/out" ] || fail "$name $bad: the screen was drawn"
        [ "$(sed -n 2p "$work/err")" = "Try '$name --help' for more information." ] \
            && grep -qF "$name: " "$work/err" || fail "$name $bad: $(cat "$work/err")"
    done
    # Status 2, as for every failed write: 1 is a chip that differs.
    for option in --help --version "verify --help" "read -h"; do
        status=0
        # shellcheck disable=SC2086
        "$p" $option > /dev/full 2> "$work/err" || status=$?
        [ $status = 2 ] || fail "$name $option > /dev/full: status $status"
        [ "$(cat "$work/err")" = "$name: write error: No space left on device" ] \
            || fail "$name $option > /dev/full: $(cat "$work/err")"
    done
    status=0
    "$p" $'--\e]0;PWNED\a\e[31mred' < /dev/null > /dev/null 2> "$work/err" || status=$?
    [ $status = 2 ] && [ "$(head -n 1 "$work/err")" = "$name: unknown option '--\\e]0;PWNED\\a\\e[31mred'" ] \
        || fail "$name, an option of control bytes: status $status, $(od -c "$work/err" | head -n 3)"
    # The keyboard controller, where a PC has one and the kernel shows it
    # (to root); kt63soft-sim's own PC has one, below.
    if [ "$p" = "$program" ]; then
        :
    elif grep -qx '  0064-0064 : keyboard' /proc/ioports 2>/dev/null; then
        status=0
        "$p" --port=0x64 < /dev/null > /dev/null 2> "$work/err" || status=$?
        [ $status = 2 ] &&
            [ "$(head -n 1 "$work/err")" = "$name: --port=0x64: 0x64 belongs to keyboard (/proc/ioports)" ] \
            || fail "$name --port=0x64: status $status, $(cat "$work/err")"
    else
        echo "commandline: not tried: --port=0x64, refused as the keyboard's (no keyboard controller at 0x64 in /proc/ioports here)"
    fi
    # The system's own registers, which /proc/ioports lists nowhere, whoever
    # runs it.
    for given in "0x90|0x92 is System Control Port A, whose bit 0 resets the machine" \
                 "0xB0|0xB2 is the SMI command port, whose writes call the firmware"; do
        status=0
        "$p" --port="${given%%|*}" < /dev/null > /dev/null 2> "$work/err" || status=$?
        [ $status = 2 ] && [ "$(head -n 1 "$work/err")" = "$name: --port=${given%%|*}: ${given#*|}" ] \
            || fail "$name --port=${given%%|*}: status $status, $(cat "$work/err")"
    done
done

# kt63soft-sim judges a base against its own PC's regions, the same on every
# machine: a card's region at 0xD010 (taken, below), the PC's devices, and
# a bus window that no device claims.
list="the simulated PC's /proc/ioports"
for given in "0x64|0x64 belongs to keyboard ($list)" \
             "0x374|0x376 belongs to ata_piix ($list)" \
             "0xD020|no device claims 0xD020 ($list); for a port there, have the kernel name it (as root: modprobe parport_pc io=0xD020 irq=none), then use its /dev/parportN or its base" \
             "53264 read --chip=27c32 --yes -o $work/x.bin|" "0x278 chips|"; do
    status=0
    read -r -a words <<< "${given%%|*}"
    "$program" --port="${words[0]}" "${words[@]:1}" < /dev/null > /dev/null 2> "$work/err" || status=$?
    if [ -z "${given#*|}" ]; then
        [ $status = 0 ] || fail "kt63soft-sim --port=${given%%|*}: status $status, $(cat "$work/err")"
    else
        [ $status = 2 ] && [ "$(head -n 1 "$work/err")" = "kt63soft-sim: --port=${words[0]}: ${given#*|}" ] \
            || fail "kt63soft-sim --port=${words[0]}: status $status, $(cat "$work/err")"
    fi
done

# A name from kt63soft-sim's environment, echoed in its refusal, is escaped
# too.
odd=$work/$'\e]0;PWNED\a'
mkdir "$odd"
status=0
KT63SIM_READER=$odd "$program" < /dev/null > /dev/null 2> "$work/err" || status=$?
[ $status = 2 ] && grep -qF 'KT63SIM_READER='"$work"'/\e]0;PWNED\a: ' "$work/err" \
    || fail "a reader named with control bytes: status $status, $(od -c "$work/err" | head -n 3)"

# A refusal in the terminal: the message stays, the terminal as it was.
start KT63SIM_TRACE="$work/trace" -- --port=0x0
[ "$(waitexit 10)" = 2 ] || fail "--port=0x0 in a terminal"
checkterminal
waitfor "kt63soft-sim: --port=0x0: 0 is no port"
[ ! -s "$work/trace" ] || fail "a refused run touched the port"
tmux -L "$socket" kill-server

rm -f "$work/status" "$work/stty.after"
trace=$work/trace
start KT63SIM_TRACE="$trace" -- --port 0xD010
waitfor "Quitter"
text "4"
waitfor "PARAMETRES DU PORT PARRALLELE"
[ "$(screen | sed -n 12p)" = "-> │ PORT n°2 │ &hD010 (53264)   │ &hD011 (53265)   │ &hD012 (53266)   │" ] \
    || fail "the card's row, marked"
[ "$(screen | sed -n 10p)" = "   │ PORT n°1 │ &h3BC (déc. 956) │ &h3BD (déc. 957) │ &h3BE (déc. 958) │" ] || fail "port 1's row"
text "t"
traced '^W d010 0$' || true   # the trace is compared below
text "0"
waitfor "Quitter"
quit
expected=$(for i in 1 2 3 4 5 6 7 8; do echo "W d012 2"; echo "W d012 0"; done; echo "W d010 0")
[ "$(head -n 17 "$trace")" = "$expected" ] || { cat "$trace" >&2; fail "the sixteen blinks on 0xD012, then the data cleared"; }
grep -qvE '^[WR] d01[012] ' "$trace" && { cat "$trace" >&2; fail "another port was driven"; }
echo "commandline: ok"
