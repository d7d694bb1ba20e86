# The viewer in a real terminal: the start-up image of one byte, its page line
# and key legend exactly, the four modes with the comparison report on the way,
# the help page, a jump, then back to the menu and quit.
source "$(dirname "$0")/lib.sh"

line() { screen | sed -n "$1p"; }
expect() { [ "$(line "$1")" = "$2" ] || fail "line $1: expected '$2'"; }

start
waitfor "Quitter"
text "1"
waitfor "Retour menu [0]"
expect 1 "             [ADRD]  ┌──────8 OCTETS [HEXADECIMAL]───────┐  [ADRF]"
expect 2 "             [   0]  FF  [   0] sur 1"
expect 3 " ┌────────────┬────────────┬────────────┐ ┌───────────────────────────────────┐"
expect 4 " │ Début  [7] │ Ligne- [8] │ Page-  [9] │ │ Affichage actuel : HEXADECIMAL    │"
expect 5 " ├────────────┼────────────┼────────────┤ │                                   │"
expect 6 " │ Octet- [4] │ &h???? [5] │ Octet+ [6] │ │ Passer en affichage décimal   [*] │"
expect 7 " ├────────────┼────────────┼────────────┤ ├─────────────────┬─────────────────┤"
expect 8 " │ Fin    [1] │ Ligne+ [2] │ Page+  [3] │ │ Retour menu [0] │ Aide...     [H] │"
expect 9 " └────────────┴────────────┴────────────┘ └─────────────────┴─────────────────┘"

text "*"
waitfor "Affichage actuel : DECIMAL"
expect 2 "         [   0]  255  [   0] sur 1"

text "*"
waitfor "Affichage actuel : ASCII (DOS)"
expect 2 "             [   0]      [   0] sur 1"
expect 5 " ├────────────┼────────────┼────────────┤ │ Comparer les données en cours     │"

text "*"
waitfor "COMPARAISON DES DONNEES COURANTES AVEC LES DONNEES PRECEDENTES"
waitfor "Il y a 0 erreurs (différences données courantes précédantes)."
waitfor "Les données courantes correspondent à une eprom vierge."
waitfor "Tapez une touche"
text "x"
waitfor "Affichage actuel : <COMPARAISON>"
expect 1 "         [ADRD]  ┌─8 OCTETS  [COMPARAISON COURANT/PRECEDANT]─┐  [ADRF]"
expect 2 "         [   0]   ·   [   0] sur 1"

text "*"
waitfor "Affichage actuel : HEXADECIMAL"
expect 2 "             [   0]  FF  [   0] sur 1"

text "h"
waitfor "Visualisation des données - Aide"
waitfor "Appuyez sur une touche ..."
text "x"
waitfor "Retour menu [0]"

text "5"
waitfor "Tapez sur la touche [D] pour saisir l'adresse en DECIMAL"
text "d"
waitfor "Tapez maintenant l'adresse en DECIMAL, puis sur ENTREE"
text "100"
waitfor "   ══►100"
keys Enter
waitfor "Retour menu [0]"
expect 2 "             [   0]  FF  [   0] sur 1"

text "0"
waitfor "Quitter"
quit
echo "viewer: ok"
