# The simulator's files in a real terminal: one that is no regular file stops
# it before the screen is touched, with the reason and status 2; relative
# names stay those of the start directory when the file dialogs move away.
source "$(dirname "$0")/lib.sh"

# The pane with the lines that wrapped at its edge joined again.
joined() { tmux -L "$socket" capture-pane -pJ; }

restart() {
    rm -f "$work/status" "$work/stty.after" "$work/pid"
    tmux -L "$socket" kill-server 2>/dev/null || true
    start "$@"
}

mkfifo "$work/pipe"
mkdir "$work/dir"
for given in "KT63SIM_READER pipe a FIFO" "KT63SIM_WRITER dir a directory" "KT63SIM_TRACE /dev/null a device" \
             "KT63SIM_WRITER pipe a FIFO"; do
    read -r variable name kind <<< "$given"
    restart "$variable=$name"
    [ "$(waitexit 10)" = 2 ] || fail "$variable=$name: exit status"
    checkterminal
    full=$name
    [ "${name#/}" = "$name" ] && full="$work/$name"
    joined | grep -qxF "kt63soft-sim: $variable=$full: $kind, not a regular file" || fail "$variable=$name: the reason"
    screen | grep -qF "Quitter" && fail "$variable=$name: the screen was drawn"
done

# The dialog moves to roms/; the chip and the trace stay in the start directory.
mkdir "$work/roms"
head -c 64 /dev/urandom > "$work/roms/image.bin"
restart KT63SIM_WRITER=chip.bin KT63SIM_TRACE=trace
waitfor "Quitter"
[ "$(stat -c %s "$work/chip.bin")" = 32768 ] || fail "the missing writer is no erased 27c256"
text "2"; waitfor "Le fichier à lire se trouve-t-il dans ce répertoire ?"
text "N"; waitfor "Le fichier se trouve-t-il sur le disque C:\\ ?"
text "O"; waitfor "Exemples corrects: C:\\ C:\\elec"
text "roms"; keys Enter
waitfor "Tapez maintenant le nom du fichier à lire"
text "image.bin"; keys Enter
waitfor "Lecture du fichier réussie (64 [&H40] octets lus)."
text "x"; waitfor "Quitter"
program27c32
waitfor "GRAVURE terminée !" 60
text " "; waitfor "Quitter"
quit
cmp -n 64 "$work/roms/image.bin" "$work/chip.bin" || fail "the chip in the start directory was not programmed"
grep -q '^W 37a 3$' "$work/trace" || fail "the trace in the start directory"
[ "$(ls "$work/roms")" = "image.bin" ] || fail "files made where the dialog went: $(ls "$work/roms" | tr '\n' ' ')"
echo "simfiles: ok"
