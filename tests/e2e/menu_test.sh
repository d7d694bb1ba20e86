# The menu in a real terminal: drawn exactly, a wrong key answered, "0" quits
# with status 0 and the terminal restored.
source "$(dirname "$0")/lib.sh"

start
waitfor "Quitter"
[ "$(screen | sed -n 6p)" = "                  │  D  │ 1 │  Visualiser le contenu memoire logiciel       │" ] \
    || fail "menu line 6"
[ "$(screen | sed -n 23p)" = "                  └─────┴───┴───────────────────────────────────────────────┘" ] \
    || fail "menu line 23"
text "x"
waitfor " touche=120tapez une touche pour sortir"
text "0"      # the pause takes it: no quit
sleep 0.3
quit
# The end screen's notice: this program's licence, the GNU GPL.
[ "$(screen | sed -n 18p)" = "   │ de la Licence Publique Générale GNU, version 2 ou (à    │" ] \
    && [ "$(screen | sed -n 21p)" = "   │ fourni avec lui ; le fichier COPYING, qui l'accompagne, │" ] \
    || fail "the end screen's notice: $(screen | sed -n 16,23p)"
echo "menu: ok"
