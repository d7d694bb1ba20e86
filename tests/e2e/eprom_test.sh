# A 27c32 read from the reader socket into memory, then programmed into the
# erased chip of the programmer socket: that chip then holds the reader's
# 4096 bytes and is still erased beyond them. Programming 4096 bytes at 50 ms
# a pulse takes about three and a half minutes.
source "$(dirname "$0")/lib.sh"

head -c 4096 /dev/urandom > "$work/reader.bin"
start KT63SIM_READER="$work/reader.bin" KT63SIM_WRITER="$work/writer.bin"
waitfor "Quitter"

# Reading.
text "5"
waitfor "Voulez-vous continuer et lire une erpom ?"
text "O"
waitfor "Lecture d'une eprom"
text "O"
waitfor "Quelle est le type de l'eprom à lire ?"
text "1"
waitfor "choisi qui est <27c32>"
text "o"
waitfor "INSEREZ L'EPROM à lire (27c32) dans"
[ "$(screen | grep -F 'dessus de l')" = \
  "   │ dessus de l'eprom 27c32. Cf schéma ═══►              ║│ 2 │║  U  E  │" ] || fail "insertion drawing"
text "O"
waitfor "ALLUMEZ ALORS LE KT63"
text "O"
waitfor "Lecture terminée !" 60
screen | grep -qxF "Lecture en cours ... octet &h1000 sur &h1000" || fail "last progress line"
text " "
waitfor "Quitter"

# Programming: the notice was shown by the read, so the conditions come first.
text "6"
waitfor "GRAVAGE d'une eprom"
screen | grep -qF "Vous n'avez pas encore" && fail "the port notice shown twice"
text "O"
waitfor "Quelle est le type de l'eprom à GRAVER ?"
text "1"
waitfor "choisi qui est <27c32>"
text "O"
waitfor "INSEREZ L'EPROM à GRAVER (27c32) dans"
text "O"
waitfor "REGLEZ LE VPP"
text "O"
waitfor "ALLUMEZ ALORS LE KT63"
text "O"
waitfor "tapez [G]"
text "g"
waitfor "GRAVURE en cours ... octet &h001 sur &h1000"
waitfor "GRAVURE terminée !" 260
screen | grep -qxF "GRAVURE en cours ... octet &h1000 sur &h1000" || fail "last progress line"
text " "
waitfor "Quitter"

cmp -n 4096 "$work/reader.bin" "$work/writer.bin" || fail "the programmed chip differs from the chip read"
[ "$(tail -c +4097 "$work/writer.bin" | tr -d '\377' | wc -c)" = 0 ] || fail "bytes beyond the image were touched"
[ "$(stat -c %s "$work/writer.bin")" = 32768 ] || fail "writer size"

# The read is not saved: quitting asks first.
text "0"
waitfor "Voulez-vous quitter ?"
text "o"
[ "$(waitexit 10)" = 0 ] || fail "exit status"
checkterminal
echo "eprom: ok"
