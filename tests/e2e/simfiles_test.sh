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

# Root does not follow another user's link in a sticky world-writable
# directory, nor keeps a writer that a full disk could not take whole, nor
# takes one of no chip's size for a chip.
if [ "$(id -u)" = 0 ]; then
    mkdir -m 1777 "$work/shared"
    printf "root's own" > "$work/secret"
    chmod 600 "$work/secret"
    ln -s "$work/secret" "$work/shared/link"
    chown -h 65534:65534 "$work/shared/link"
    for variable in KT63SIM_READER KT63SIM_WRITER KT63SIM_TRACE; do
        restart "$variable=shared/link"
        [ "$(waitexit 10)" = 2 ] || fail "$variable: another user's link: exit status"
        joined | grep -qxF "kt63soft-sim: $variable=$work/shared/link: another user's link, which root does not follow" ||
            fail "$variable: another user's link: the reason"
        [ "$(cat "$work/secret")" = "root's own" ] || fail "$variable: written through another user's link"
    done
else
    echo "simfiles: not tried: another user's link in a shared directory (giving it to another user needs root)"
fi
if [ "$(id -u)" = 0 ] && mkdir -p "$work/full" && mount -t tmpfs -o size=12k tmpfs "$work/full" 2>/dev/null; then
    trap 'umount "$work/full" 2>/dev/null; tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
    restart KT63SIM_WRITER=full/w.bin
    [ "$(waitexit 10)" = 2 ] || fail "a writer on a full disk: exit status"
    joined | grep -qxF "kt63soft-sim: KT63SIM_WRITER=$work/full/w.bin: cannot be written: No space left on device" ||
        fail "a writer on a full disk: the reason"
    [ -z "$(ls -A "$work/full")" ] || fail "a part-made writer was left: $(ls -l "$work/full")"
    head -c 12288 /dev/zero > "$work/full/w.bin" || true
    restart KT63SIM_WRITER=full/w.bin
    [ "$(waitexit 10)" = 2 ] || fail "a writer of 12,288 bytes: exit status"
    joined | grep -qxF "kt63soft-sim: KT63SIM_WRITER=$work/full/w.bin: 12288 bytes, not a chip's size (4096, 8192, 16384 or 32768)" ||
        fail "a writer of 12,288 bytes: the reason"
else
    echo "simfiles: not tried: a writer on a full disk (mounting a small file system needs root); the unit tests' file-size limit stands in"
fi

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
