# The port setup and the read-me pages in a real terminal: port 3 chosen, its
# test light blinked sixteen times on 0x27A, the help and read-me pages turned.
source "$(dirname "$0")/lib.sh"

trace="$work/trace"
start KT63SIM_TRACE="$trace"
waitfor "Quitter"
text "4"
waitfor "PARAMETRES DU PORT PARRALLELE"
[ "$(screen | sed -n 12p)" = "-> │ PORT n°2 │ &h378 (déc. 888) │ &h379 (déc. 889) │ &h37A (déc. 890) │" ] \
    || fail "the marker on port 2 at the first visit"
text "3"
waitfor "Le numéros de port actuel est PORT n°3"
[ "$(screen | sed -n 14p)" = "-> │ PORT n°3 │ &h278 (déc. 632) │ &h279 (déc. 633) │ &h27A (déc. 634) │" ] \
    || fail "the marker on port 3"
[ "$(screen | sed -n 12p | cut -c1-3)" = "   " ] || fail "the marker left port 2"

text "t"
# Eight blinks of half a second; the data register is cleared last.
traced '^W 278 0$' || fail "the test never ended"

text "h"
waitfor "Paramétrage du port parrallèle - Aide 1/2"
text "0"      # page 1 turns: no leaving
waitfor "Paramétrage du port parrallèle - Aide 2/2"
text "x"
waitfor "PARAMETRES DU PORT PARRALLELE"
text "h"
waitfor "Aide 1/2"
text "x"
waitfor "Aide 2/2"
text "0"      # page 2 leaves
waitfor "Quitter"

text "7"
waitfor "LisezMoi 1/2"
[ "$(screen | sed -n 2p)" = "          ║     «KT63SOFT» - Editions Tarnelle Nord - Paul ORVEN     ║" ] \
    || fail "read-me head banner"
text "0"
waitfor "LisezMoi 2/2"
screen | grep -qF "│ disponibles  gratuitement  ici  =>  https://" || fail "read-me web address"
[ "$(screen | sed -n 16,20p)" = "   │     Ce logiciel est libre : vous pouvez l'utiliser, le copier, le      │
   │ modifier et le redistribuer selon la Licence Publique Générale GNU     │
   │ (GPL) version 2 ou toute version ultérieure, SANS AUCUNE GARANTIE.     │
   │     Son code source est fourni avec lui ; le fichier COPYING, qui      │
   │ l'accompagne, donne le texte de la licence.                            │" ] \
    || fail "read-me licence notice: $(screen | sed -n 16,20p)"
text "0"      # back to the menu, no quit
waitfor "Quitter"
text "4"
waitfor "PARAMETRES DU PORT PARRALLELE"
[ "$(screen | sed -n 14p | cut -c1-3)" = "-> " ] || fail "the binding kept on port 3"
text "0"
waitfor "Quitter"
quit

expected=$(for i in 1 2 3 4 5 6 7 8; do echo "W 27a 2"; echo "W 27a 0"; done; echo "W 278 0")
[ "$(grep -E '^[WR] 27[89a] ' "$trace" | head -17)" = "$expected" ] \
    || { cat "$trace" >&2; fail "the sixteen blinks on 0x27A, then the data cleared"; }
grep -qE '^[WR] 3(bc|bd|be|78|79|7a) ' "$trace" && { cat "$trace" >&2; fail "another port was driven"; }
echo "portsetup: ok"
