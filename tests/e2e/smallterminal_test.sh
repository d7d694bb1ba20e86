# A terminal smaller than the 80 x 25 of every screen is reported before the
# first one, in one line in French and English, and the program waits: a
# resize to 80 x 25 brings the menu, whole; so does any key, which chooses
# nothing. A terminal large enough, or keys that come from no terminal, see
# nothing new.
source "$(dirname "$0")/lib.sh"
head -c 4096 /dev/zero > "$work/chip.bin"
chips=(KT63SIM_READER="$work/chip.bin" KT63SIM_WRITER="$work/writer.bin")
said() { echo "Écran $1 < 80x25 : agrandissez ou tapez une touche / resize or press a key"; }
# The menu's screen, line by line, as a terminal of 80 x 25 shows it first.
start "${chips[@]}"
waitfor "Quitter"
menu=$(screen)
[ "$(screen | sed -n 1p)" = "$(printf '%s' "$menu" | sed -n 1p)" ] && ! screen | grep -qF "Écran" \
    || fail "80 x 25: more than the menu"
quit

# 80 x 24: the line, and no menu, until the resize.
lines=24 start "${chips[@]}"
waitfor "$(said 80x24)"
sleep 3
screen | grep -qF "Quitter" && fail "80 x 24: the menu came before the resize"
tmux -L "$socket" resize-window -x 80 -y 25
waitfor "Quitter"
[ "$(screen)" = "$menu" ] || fail "after the resize: not the menu's screen"
quit

# Too narrow, then a key: the menu comes and the key chose nothing.
columns=60 lines=30 start "${chips[@]}"
waitfor "Écran 60x30 < 80x25 : agrandissez"
text "5"
waitfor "Quitter"
screen | grep -qF "Voulez-vous continuer et lire" && fail "the key that went on chose an entry"
# 60 columns wrap the end screen's lines: its status alone.
text "0"
[ "$(waitexit 10)" = 0 ] || fail "60 x 30: exit status"

# Keys from a file: no terminal to report.
printf '0' > "$work/keys"
lines=24 input="$work/keys" start "${chips[@]}"
[ "$(waitexit 10)" = 0 ] || fail "keys from a file: exit status"
screen | grep -qF "Écran" && fail "keys from a file: the line was shown"
echo "smallterminal: ok"
