# Keys typed right after Escape in a real terminal: Escape then "Pabc" in one
# burst, "def" 50 ms later, at the file-name prompt: the name is "abcdef".
source "$(dirname "$0")/lib.sh"

printf 'six bytes' > "$work/abcdef"

start
waitfor "Quitter"
text "2"; waitfor "Le fichier à lire se trouve-t-il dans ce répertoire ?"
text "O"; waitfor "Tapez maintenant le nom du fichier à lire"
# One send-keys: tmux writes the escape and the letters together.
keys Escape Pabc
sleep 0.05
text "def"
waitfor "abcdef" 5
screen | grep -qF "Pabcdef" && fail "the P of Escape-P was typed"
keys Enter
waitfor "Lecture du fichier réussie (9 [&H9] octets lus)."
text " "; waitfor "Quitter"
quit
echo "keys: ok"
