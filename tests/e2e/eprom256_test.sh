# A 27c256 read end to end: all 32768 addresses, the last progress line, the
# end of the read, and a second read that goes straight to the conditions. A
# 27c256 read takes about a minute.
source "$(dirname "$0")/lib.sh"

head -c 32768 /dev/urandom > "$work/reader.bin"
start KT63SIM_READER="$work/reader.bin"
waitfor "Quitter"
text "5"
waitfor "Voulez-vous continuer et lire une erpom ?"
text "n"
waitfor "Quitter"
text "5"
waitfor "Lecture d'une eprom"
text "O"
waitfor "Quelle est le type de l'eprom à lire ?"
text "4"
waitfor "choisi qui est <27c256>"
[ "$(screen | grep -F 'choisi qui est')" = \
  "   │ choisi qui est <27c256>                 └█┘               └─┘       │" ] || fail "switch drawing"
text "O"
waitfor "doivent correspondrent. Cf schéma"
text "O"
waitfor "ALLUMEZ ALORS LE KT63"
text "O"
waitfor "Lecture en cours ... octet &h001 sur &h8000"
waitfor "Lecture terminée !" 240
[ "$(screen | sed -n 12,16p)" = "Lecture en cours ... octet &h8000 sur &h8000

Lecture terminée !

   ┌─────────────────────────────────────────────────────────────────────┐" ] || fail "end of the read"
[ "$(screen | sed -n 23p)" = "   │      Tapez une touche...                                            │" ] || fail "power box"
text " "
waitfor "Quitter"
text "0"
waitfor "Voulez-vous quitter ?"
text "o"
[ "$(waitexit 10)" = 0 ] || fail "exit status"
checkterminal
echo "eprom256: ok"
