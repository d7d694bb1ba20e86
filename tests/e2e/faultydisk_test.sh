# Files on a disk that fails, in a real terminal: a load whose second read
# fails says so and keeps the image in memory, and Ctrl-C during a slow save
# leaves no temporary file behind. The disk is faultyfs.py, mounted with FUSE;
# where FUSE cannot be had the test says why in one line and is skipped.
source "$(dirname "$0")/lib.sh"
faultyfs="$(CDPATH= cd -- "$(dirname -- "$0")/../support" && pwd)/faultyfs.py"
disk="$work/disk"
fusepid=""

# mountdisk SECONDS: the faulty disk at $disk, each write slowed that long.
mountdisk() {
    mkdir -p "$disk"
    /usr/bin/python3 "$faultyfs" "$disk" --slow-writes "$1" 2> "$work/fuse.err" &
    fusepid=$!
    local i
    for (( i = 0; i < 100; i++ )); do
        mountpoint -q "$disk" && return 0
        kill -0 "$fusepid" 2>/dev/null || break
        sleep 0.1
    done
    echo "faultydisk: skipped: needs FUSE, which cannot mount here: $(tr '\n' ' ' < "$work/fuse.err")"
    exit 77
}
unmountdisk() {
    [ -n "$fusepid" ] || return 0
    umount "$disk" 2>/dev/null || fusermount -u "$disk" 2>/dev/null || true
    wait "$fusepid" 2>/dev/null || true
    fusepid=""
}
trap 'unmountdisk; tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# save NAME: menu entry 3 into the current directory, up to the name typed.
save() {
    text "3"; waitfor "Le fichier de SAUVEGARDE se trouvera-t-il dans ce répertoire ?"
    text "o"; waitfor "(si le fichier existe déjà il sera ECRASE)"
    text "$1"; keys Enter
}

mountdisk 0
head -c 300 /dev/urandom > "$work/image.bin"
start
waitfor "Quitter"
text "2"; waitfor "Le fichier à lire se trouve-t-il dans ce répertoire ?"
text "o"; waitfor "Tapez maintenant le nom du fichier à lire"
text "image.bin"; keys Enter
waitfor "Lecture du fichier réussie (300 [&H12C] octets lus)."
text "x"; waitfor "Quitter"

text "2"; waitfor "Le fichier à lire se trouve-t-il dans ce répertoire ?"
text "o"; waitfor "Tapez maintenant le nom du fichier à lire"
text "$disk/broken.bin"; keys Enter
waitfor "    Erreur lors de la lecture du fichier (erreur de lecture du disque)."
waitfor "    Les données en mémoire n'ont pas été modifiées."
screen | grep -qF "octets lus" && fail "a read error reported as a load"
text "x"; waitfor "Quitter"
save "kept.bin"
waitfor "SAUVEGARDE effectuée. Tapez une touche"
cmp -s "$work/image.bin" "$work/kept.bin" || fail "the image in memory changed"
text "x"; waitfor "Quitter"
quit

# Ctrl-C while the save's write waits on the disk.
unmountdisk
mountdisk 4
rm -f "$work/status" "$work/stty.after" "$work/pid"
tmux -L "$socket" kill-server
start
waitfor "Quitter"
save "$disk/slow.bin"
for (( i = 0; i < 100; i++ )); do
    ls -A "$disk" | grep -q '^\.kt63-' && break
    sleep 0.1
done
ls -A "$disk" | grep -q '^\.kt63-' || fail "the save never began"
keys C-c
[ "$(waitexit 20)" = 130 ] || fail "Ctrl-C: exit status"
checkterminal
[ "$(ls -A "$disk")" = "broken.bin" ] || fail "left on the disk: $(ls -A "$disk" | tr '\n' ' ')"
echo "faultydisk: ok"
