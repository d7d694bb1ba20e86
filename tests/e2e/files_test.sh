# Image files in a real terminal: a load from another directory, a save under
# a new name, and a save that fails and says so.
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

quit
echo "files: ok"
