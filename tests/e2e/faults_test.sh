# Faults in the middle of the work: SIGHUP (the terminal closed) during a read
# and SIGTERM during a programming run end the program with the data and
# control registers back at 0, and the terminal modes as before.
source "$(dirname "$0")/lib.sh"

head -c 4096 /dev/urandom > "$work/rom.bin"

# The last two register writes of the trace.
lastwrites() { grep '^W ' "$work/trace" | tail -n 2 | tr '\n' ' '; }

# Reads a 27c32 from the reader socket, answering every question with yes.
readchip() {
    text "5"; waitfor "Voulez-vous continuer et lire une erpom ?"
    text "O"; waitfor "Ces conditions sont-elles satisfaites ?"
    text "O"; waitfor "[1] pour 27c32"
    text "1"; waitfor "si les INTERRUPTEURS SONT BIEN REGLES"
    text "O"; waitfor "INSEREZ L'EPROM à lire (27c32) dans"
    text "O"; waitfor "ALLUMEZ ALORS LE KT63"
    text "O"; waitfor "Lecture en cours"
}

# SIGHUP during a read.
start KT63SIM_READER="$work/rom.bin" KT63SIM_TRACE="$work/trace"
waitfor "Quitter"
readchip
traced '^R 379 ' || fail "the read never started"
kill -HUP "$(pid)"
[ "$(waitexit 10)" = 129 ] || fail "SIGHUP: exit status"
checkterminal
[ "$(lastwrites)" = "W 378 0 W 37a 0 " ] || fail "SIGHUP: registers not at rest: $(lastwrites)"

# SIGTERM during a programming run of the image just read.
rm -f "$work/status" "$work/stty.after" "$work/pid" "$work/trace"
tmux -L "$socket" kill-server
start KT63SIM_READER="$work/rom.bin" KT63SIM_WRITER="$work/chip.bin" KT63SIM_TRACE="$work/trace"
waitfor "Quitter"
readchip
waitfor "Lecture terminée !" 60
text " "; waitfor "Quitter"
text "6"; waitfor "GRAVAGE d'une eprom"
text "O"; waitfor "[1] pour 27c32"
text "1"; waitfor "voulez GRAVER"
text "O"; waitfor "INSEREZ L'EPROM à GRAVER (27c32) dans"
text "O"; waitfor "REGLEZ LE VPP"
text "O"; waitfor "ALLUMEZ ALORS LE KT63"
text "O"; waitfor "tapez [G]"
text "G"; waitfor "GRAVURE en cours"
# Ten bytes programmed at least, whatever the machine's load (the checks
# below tell what is missing).
pulsed 10 || true
kill -TERM "$(pid)"
[ "$(waitexit 10)" = 143 ] || fail "SIGTERM: exit status"
checkterminal
grep -q '^W 37a 3$' "$work/trace" || fail "programming never started"
[ "$(lastwrites)" = "W 378 0 W 37a 0 " ] || fail "SIGTERM: registers not at rest: $(lastwrites)"
# What was programmed before the signal is the image's start; the rest is erased.
cmp -s <(head -c 10 "$work/chip.bin") <(head -c 10 "$work/rom.bin") || fail "the first bytes were not programmed"
# The end of input at the main menu ends the program with status 0, the menu
# left on the terminal and its modes as before.
rm -f "$work/status" "$work/stty.after" "$work/pid"
tmux -L "$socket" kill-server
mkfifo "$work/keys"
input="$work/keys" start
exec 3> "$work/keys"
waitfor "Quitter"
exec 3>&-
[ "$(waitexit 10)" = 0 ] || fail "end of input: exit status"
checkterminal
screen | grep -qF "FIN DU PROGRAMME" && fail "the end of input is no quit"

# A save into a full file system is reported, the former file of that name
# is left as it was, and the image read stays unsaved. Mounting a small
# file system needs root; elsewhere the unit tests' file-size limit stands in.
if [ "$(id -u)" = 0 ] && mkdir -p "$work/full" && mount -t tmpfs -o size=12k tmpfs "$work/full" 2>/dev/null; then
    trap 'umount "$work/full" 2>/dev/null; tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
    head -c 1000 /dev/urandom > "$work/full/old.bin"
    cp "$work/full/old.bin" "$work/old.copy"
    head -c 16384 /dev/zero > "$work/full/filler" 2>/dev/null || true
    rm -f "$work/status" "$work/stty.after" "$work/pid"
    tmux -L "$socket" kill-server
    start KT63SIM_READER="$work/rom.bin"
    waitfor "Quitter"
    readchip
    waitfor "Lecture terminée !" 60
    text " "; waitfor "Quitter"
    text "3"; waitfor "Le fichier de SAUVEGARDE se trouvera-t-il dans ce répertoire ?"
    text "N"; waitfor "sur le disque C:"
    text "O"; waitfor "Tapez le réperoire où se situera le fichier SAUVEGARDE"
    text "full"; keys Enter
    waitfor "Tapez maintenant un nom du fichier pour la SAUVEGARDE"
    text "old.bin"; keys Enter
    waitfor "La SAUVEGARDE n'a pas été effectuée."
    screen | grep -qF "(disque plein)" || fail "the full disk is not named"
    text " "; waitfor "Quitter"
    cmp -s "$work/full/old.bin" "$work/old.copy" || fail "the former file was changed"
    [ "$(ls "$work/full")" = "$(printf 'filler\nold.bin')" ] || fail "a temporary file was left: $(ls "$work/full")"
    text "0"; waitfor "Voulez-vous quitter ?"
    text "o"
    [ "$(waitexit 10)" = 0 ] || fail "exit status"
    checkterminal
else
    echo "faults: not tried: a save to a full disk (mounting a small file system needs root); the unit tests' file-size limit stands in"
fi
echo "faults: ok"
