# An image programmed into the chip of the programmer socket, then that chip
# read back from the reader socket: the image read holds the bytes programmed,
# and the erased bytes beyond them.
source "$(dirname "$0")/lib.sh"

head -c 600 /dev/urandom > "$work/image.bin"
start KT63SIM_READER="$work/chip.bin" KT63SIM_WRITER="$work/chip.bin"
waitfor "Quitter"

# Loading the image.
text "2"; waitfor "Le fichier à lire se trouve-t-il dans ce répertoire ?"
text "O"; waitfor "Tapez maintenant le nom du fichier à lire"
text "image.bin"; keys Enter
waitfor "Lecture du fichier réussie (600 [&H258] octets lus)."
text " "; waitfor "Quitter"

# Programming: the port notice comes first, once.
program27c32
waitfor "GRAVURE en cours ... octet &h001 sur &h258"
waitfor "GRAVURE terminée !" 150
screen | grep -qxF "GRAVURE en cours ... octet &h200 sur &h258" || fail "last progress line"
text " "; waitfor "Quitter"
cmp -n 600 "$work/image.bin" "$work/chip.bin" || fail "the chip differs from the image"
[ "$(stat -c %s "$work/chip.bin")" = 32768 ] || fail "the chip is no 27c256"

# Reading the chip back as a 27c32, with its insertion drawing.
text "5"; waitfor "Lecture d'une eprom"
screen | grep -qF "Vous n'avez pas encore" && fail "the port notice shown twice"
text "O"; waitfor "Quelle est le type de l'eprom à lire ?"
text "1"; waitfor "choisi qui est <27c32>"
text "o"; waitfor "INSEREZ L'EPROM à lire (27c32) dans"
[ "$(screen | grep -F 'dessus de l')" = \
  "   │ dessus de l'eprom 27c32. Cf schéma ═══►              ║│ 2 │║  U  E  │" ] || fail "insertion drawing"
text "O"; waitfor "ALLUMEZ ALORS LE KT63"
text "O"; waitfor "Lecture terminée !" 90
screen | grep -qxF "Lecture en cours ... octet &h1000 sur &h1000" || fail "last progress line"
text " "; waitfor "Quitter"

# The image read, saved: the programmed bytes, then erased ones.
text "3"; waitfor "Le fichier de SAUVEGARDE se trouvera-t-il dans ce répertoire ?"
text "O"; waitfor "Tapez maintenant un nom du fichier pour la SAUVEGARDE"
text "back.bin"; keys Enter
waitfor "SAUVEGARDE effectuée. Tapez une touche"
text " "; waitfor "Quitter"
[ "$(stat -c %s "$work/back.bin")" = 4096 ] || fail "the image read is no 27c32"
cmp -n 600 "$work/image.bin" "$work/back.bin" || fail "the image read differs from the image programmed"
[ "$(tail -c +601 "$work/back.bin" | tr -d '\377' | wc -c)" = 0 ] || fail "bytes beyond the image were touched"

# Saved since: quitting asks nothing.
text "0"
[ "$(waitexit 10)" = 0 ] || fail "exit status"
checkterminal
echo "eprom: ok"
