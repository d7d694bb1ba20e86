# Image files in a real terminal: a load from another directory, a save under
# a new name, a save that fails and says so, names too long for their area,
# and a link planted in a shared directory.
source "$(dirname "$0")/lib.sh"

mkdir "$work/roms"
head -c 300 /dev/urandom > "$work/roms/image.bin"

start
waitfor "Quitter"

text "2"
waitfor "LECTURE D'UN FICHIER"
waitfor "OUI: Tapez [O]  ──  NON: Tapez [N]"
text "N"
waitfor "Le fichier se trouve-t-il sur le disque C:\\ ?"
text "O"
waitfor "Exemples corrects: C:\\ C:\\elec"
text "roms"; keys Enter
waitfor "NOUVEAU REPERTOIRE EN COURS: C:\\"
screen | grep -qF "\\roms" || fail "the new directory"
waitfor "Tapez maintenant le nom du fichier à lire"
text "image.bin"; keys Enter
waitfor "    Lecture du fichier réussie (300 [&H12C] octets lus)."
text "x"
waitfor "Quitter"

text "3"
waitfor "REPERTOIRE EN COURS: C:\\"
screen | grep -qF "\\ROMS" || fail "the current directory, in upper case"
waitfor "Le fichier de SAUVEGARDE se trouvera-t-il dans ce répertoire ?"
text "o"
waitfor "(si le fichier existe déjà il sera ECRASE)"
text "copy.bin"; keys Enter
waitfor "SAUVEGARDE effectuée. Tapez une touche"
cmp -s "$work/roms/image.bin" "$work/roms/copy.bin" || fail "the saved file differs from the loaded one"
text "x"
waitfor "Quitter"

text "3"
waitfor "Le fichier de SAUVEGARDE se trouvera-t-il dans ce répertoire ?"
text "o"
waitfor "(si le fichier existe déjà il sera ECRASE)"
text "nosuch\\x.bin"; keys Enter
waitfor "    Erreur lors de la création du fichier (répertoire introuvable)."
waitfor "    La SAUVEGARDE n'a pas été effectuée."
! screen | grep -qF "SAUVEGARDE effectuée" || fail "a failed save reported as done"
[ "$(ls "$work/roms")" = "$(printf 'copy.bin\nimage.bin')" ] || fail "files left beside the images"
text "x"
waitfor "Quitter"

# A name one character too long is refused, never cut to the file of 49.
long49=$(printf 'n%.0s' {1..49})
printf 'former' > "$work/roms/$long49"
text "3"; waitfor "Le fichier de SAUVEGARDE se trouvera-t-il dans ce répertoire ?"
text "o"; waitfor "(si le fichier existe déjà il sera ECRASE)"
text "${long49}z"; keys Enter
waitfor "    Erreur lors de la création du fichier (nom de fichier incorrect)."
[ "$(cat "$work/roms/$long49")" = former ] || fail "the file of the cut name was replaced"
text "x"; waitfor "Quitter"
text "2"; waitfor "Le fichier à lire se trouve-t-il dans ce répertoire ?"
text "o"; waitfor "Tapez maintenant le nom du fichier à lire"
text "${long49}z"; keys Enter
waitfor "    Erreur lors de la lecture du fichier (nom de fichier incorrect)."
text "x"; waitfor "Quitter"
# A directory longer than the line after the arrow shows.
mkdir "$work/roms/$(printf 'd%.0s' {1..72})"
text "3"; waitfor "Le fichier de SAUVEGARDE se trouvera-t-il dans ce répertoire ?"
text "N"; waitfor "Le fichier derva-T-il être sur le disque C:\\ ?"
text "O"; waitfor "Exemples corrects: C:\\ C:\\elec"
text "$(printf 'd%.0s' {1..72})e"; keys Enter
waitfor "    Erreur lors du changement du repertoire courant (nom incorrect)."
text "x"; waitfor "Quitter"
[ "$(ls "$work/roms" | wc -l)" = 4 ] || fail "files made by a refused name: $(ls "$work/roms")"

# A name of two words, whose first word is a file of its own.
printf 'former' > "$work/roms/rom"
text "3"; waitfor "Le fichier de SAUVEGARDE se trouvera-t-il dans ce répertoire ?"
text "o"; waitfor "(si le fichier existe déjà il sera ECRASE)"
text "rom v2.bin"; keys Enter
waitfor "    Erreur lors de la création du fichier (nom de fichier incorrect)."
[ "$(cat "$work/roms/rom")" = former ] || fail "a name of two words saved over its first word"
[ ! -e "$work/roms/v2.bin" ] || fail "a name of two words saved as its second"
text "x"; waitfor "Quitter"

# Root, saving into a sticky world-writable directory, does not follow a link
# that another user planted there, nor anywhere else; elsewhere the test says
# so.
if [ "$(id -u)" = 0 ]; then
    mkdir -m 1777 "$work/roms/shared"
    printf "root's own" > "$work/secret.bin"
    chmod 600 "$work/secret.bin"
    ln -s "$work/secret.bin" "$work/roms/shared/image.bin"
    chown -h 65534:65534 "$work/roms/shared/image.bin"
    text "3"; waitfor "Le fichier de SAUVEGARDE se trouvera-t-il dans ce répertoire ?"
    text "o"; waitfor "(si le fichier existe déjà il sera ECRASE)"
    text "shared/image.bin"; keys Enter
    waitfor "    Erreur lors de la création du fichier (lien d'autrui, non suivi par root)."
    waitfor "    La SAUVEGARDE n'a pas été effectuée."
    [ "$(cat "$work/secret.bin")" = "root's own" ] || fail "the planted link was followed"
    [ "$(ls -A "$work/roms/shared")" = image.bin ] || fail "files left in the shared directory"
    text "x"; waitfor "Quitter"
else
    echo "files: not tried: a link another user planted in a shared directory (giving it to another user needs root)"
fi

quit
echo "files: ok"
