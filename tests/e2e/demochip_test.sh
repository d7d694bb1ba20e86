# The demo chip that the build writes beside the program, read as a 27c32
# with the README's keys: the viewer opens on its last page, the closing text;
# its first page holds the opening text; compared with the erased former
# image, only the erased stretch matches; the ramp and the walking ones follow.
source "$(dirname "$0")/lib.sh"

chip="$(dirname "$program")/demo-27c32.bin"
[ -f "$chip" ] || fail "no demo chip beside the program: $chip"
[ "$(stat -c %s "$chip")" = 4096 ] || fail "the demo chip is no 27c32"

line() { screen | sed -n "$1p"; }
expect() { [ "$(line "$1")" = "$2" ] || fail "line $1: expected '$2'"; }
# The 128 characters of the ASCII page on the screen, in order, without the
# blanks at its end: each byte is the second of its two cells.
pagetext() {
    local l k text=""
    while IFS= read -r l; do
        for (( k = 0; k < 8; k++ )); do text+=${l:22+5*k:1}; done
    done < <(screen | sed -n 2,17p)
    printf '%s' "${text%"${text##*[! ]}"}"
}
expecttext() { [ "$(pagetext)" = "$1" ] || fail "page text: expected '$1', got '$(pagetext)'"; }

start KT63SIM_READER="$chip" KT63SIM_WRITER="$work/writer.bin"
waitfor "Quitter"

text "5"; waitfor "Voulez-vous continuer et lire une erpom ?"
text "O"; waitfor "Lecture d'une eprom"
text "O"; waitfor "Quelle est le type de l'eprom à lire ?"
text "1"; waitfor "choisi qui est <27c32>"
text "O"; waitfor "INSEREZ L'EPROM à lire (27c32) dans"
text "O"; waitfor "ALLUMEZ ALORS LE KT63"
text "O"; waitfor "Lecture terminée !" 90
text " "; waitfor "Quitter"

# After a read the viewer stands at the end of the image.
text "1"; waitfor "Retour menu [0]"
expect 2 "             [ F80]  46 - 69 - 6E - 20 - 64 - 65 - 20 - 6C  [ F87]"
text "*"; waitfor "Affichage actuel : DECIMAL"
text "*"; waitfor "Affichage actuel : ASCII (DOS)"
expecttext "Fin de l'EPROM de démonstration. Le menu 6 grave cette image dans la puce vierge du graveur, le menu 3 la sauve dans un fichier."
text "7"; waitfor "[   0]"
expecttext "Bonjour ! Voici l'EPROM de démonstration du KT63 : une 27c32 de 4096 octets. Suivent une rampe, un motif, puis la fin."

# Compared with the former image, 4,096 erased bytes: the erased stretch
# matches, every other byte but the ramp's last differs.
text "*"; waitfor "Il y a 3967 erreurs (différences données courantes précédantes)."
text " "; waitfor "Affichage actuel : <COMPARAISON>"
expect 2 "         [ F80]  ERR - ERR - ERR - ERR - ERR - ERR - ERR - ERR  [ F87]"
text "9"; waitfor "[ F00]"
expect 2 "         [ F00]   ·  -  ·  -  ·  -  ·  -  ·  -  ·  -  ·  -  ·   [ F07]"

# The ramp and the walking ones, in hexadecimal.
text "*"; waitfor "Affichage actuel : HEXADECIMAL"
text "7"; waitfor "[   0]"
text "3"; waitfor "[  80]"
expect 2 "             [  80]  00 - 01 - 02 - 03 - 04 - 05 - 06 - 07  [  87]"
text "3"; waitfor "[ 100]"
expect 17 "             [ 178]  F8 - F9 - FA - FB - FC - FD - FE - FF  [ 17F] sur 1000"
text "3"; waitfor "[ 180]"
expect 17 "             [ 1F8]  01 - 02 - 04 - 08 - 10 - 20 - 40 - 80  [ 1FF] sur 1000"

# Read and not saved: quitting asks first.
text "0"; waitfor "Quitter"
text "0"; waitfor "Voulez-vous quitter ?"
text "O"; waitfor "FIN DU PROGRAMME  -  EXECUTION TERMINEE"
[ "$(waitexit 10)" = 0 ] || fail "exit status"
checkterminal
echo "demochip: ok"
